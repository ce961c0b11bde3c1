/*
 * Reads the deal's number out of the stored game's text and weighs it against the link and the
 * random pick.
 */
#include "app/web/starting_deal.h"

#include <string>

#include "play/saved_game.h"

std::optional<uint64_t> DealOfStoredGame(const DocumentRead& read) {
    if (read.status != DocumentRead::Status::Read) return std::nullopt;
    std::string problem;
    const std::optional<SavedGame> game = ParseSavedGame(read.text, problem);
    // A deal of 0 counts as no number, so such a game cannot hold the page to its deal.
    if (!game || game->deal == 0) return std::nullopt;
    return game->deal;
}

StartingDeal ChooseStartingDeal(std::optional<uint64_t> linked, bool haveSaved, std::optional<uint64_t> savedDeal,
                                uint64_t random) {
    if (haveSaved && savedDeal) {
        if (linked && *linked != *savedDeal) return {*linked, true};
        return {*savedDeal, false};
    }
    return {linked.value_or(random), false};
}
