/*
 * Parses card text in fixed-width steps, reading each card through CardNamed.
 */
#include "solver/table_text.h"

namespace testing_tables {

solver::Card CardNamed(const std::string& name) {
    const std::string ranks = "A23456789TJQK", suits = "CDHS";
    // In "TC", T at index 9 gives rank 10 and C gives suit 0.
    return solver::MakeCard(static_cast<int>(suits.find(name[1])), static_cast<int>(ranks.find(name[0])) + 1);
}

solver::Pile PileOf(const std::string& text) {
    solver::Pile pile;
    for (size_t i = 0; i < text.size();) {
        const bool down = text[i] == '#';
        if (down) ++i;
        pile.cards.push_back(CardNamed(text.substr(i, 2)));
        // Only a count is kept, so the '#' cards must come first.
        pile.faceDown += down ? 1 : 0;
        i += 3;
    }
    return pile;
}

std::vector<solver::Card> CardsOf(const std::string& text) {
    std::vector<solver::Card> cards;
    // Empty text gives no cards; a lone last character is ignored.
    for (size_t i = 0; i + 1 < text.size(); i += 3) cards.push_back(CardNamed(text.substr(i, 2)));
    return cards;
}

}  // namespace testing_tables
