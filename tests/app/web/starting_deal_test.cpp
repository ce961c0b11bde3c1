// The deal a page starts with: the saved game's own number, unless a link asks for another.
#include "app/web/starting_deal.h"

#include <gtest/gtest.h>

#include <string>

#include "play/saved_game.h"

namespace {

// A game that can be read: every card face down in the stock.
std::string StoredGameOfDeal(uint64_t deal) {
    SavedGame game;
    game.mode = Enums::ModeGame::Easy;
    for (char suit : std::string("CDHS"))
        for (char rank : std::string("A23456789TJQK")) game.stock.push_back(std::string("#") + rank + suit);
    game.deal = deal;
    return SavedGameToJson(game);
}

DocumentRead Stored(const std::string& text) { return {DocumentRead::Status::Read, text, ""}; }

}  // namespace

TEST(StartingDeal, TheStoredGameNamesItsDealAndNothingElseDoes) {
    std::string problem;
    ASSERT_TRUE(ParseSavedGame(StoredGameOfDeal(158), problem)) << problem;
    EXPECT_EQ(DealOfStoredGame(Stored(StoredGameOfDeal(158))), 158u);
    EXPECT_EQ(DealOfStoredGame(Stored(StoredGameOfDeal(0))), std::nullopt) << "a game of no known deal";
    EXPECT_EQ(DealOfStoredGame(Stored("{not json")), std::nullopt);
    EXPECT_EQ(DealOfStoredGame(Stored("{\"version\": 99, \"deal\": 5}")), std::nullopt) << "a newer version";
    EXPECT_EQ(DealOfStoredGame({}), std::nullopt) << "nothing stored";
    EXPECT_EQ(DealOfStoredGame({DocumentRead::Status::Unreadable, "", "too large"}), std::nullopt);
}

TEST(StartingDeal, APageStartsWithTheSavedGamesDealUnlessALinkAsksForAnother) {
    struct Case {
        std::optional<uint64_t> linked;
        bool haveSaved;
        std::optional<uint64_t> savedDeal;
        uint64_t deal;
        bool forget;
    } cases[] = {
        {std::nullopt, false, std::nullopt, 99, false},  // nothing: a random deal
        {5, false, std::nullopt, 5, false},              // a link
        {5, false, 7, 5, false},                         // a number left without its game
        {std::nullopt, true, 7, 7, false},               // the saved game goes on under its number
        {7, true, 7, 7, false},                          // a reload
        {5, true, 7, 5, true},                           // a link to another deal
        {5, true, std::nullopt, 5, false},               // a saved game of an unknown deal goes on
        {std::nullopt, true, std::nullopt, 99, false},
    };
    for (const Case& c : cases) {
        const StartingDeal start = ChooseStartingDeal(c.linked, c.haveSaved, c.savedDeal, 99);
        EXPECT_EQ(start.deal, c.deal);
        EXPECT_EQ(start.forgetSaved, c.forget);
    }
}
