// The saved game's text: written and read back whole, and every way a text can be wrong
// refused with its reason rather than laid out as an impossible table.
#include "play/saved_game.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

#include "play/undo_system.h"

namespace {

// A sound table: the seven piles as dealt (face down under one face-up card), the rest in
// the stock, one card turned onto the waste and one ace on a foundation.
SavedGame DealtGame() {
    // The table must hold the whole pack, each card once: 28 cards in the piles, 1 on a
    // foundation, 22 in the stock and 1 on the waste make 52. Moving a card here means taking it
    // out of its old place.
    SavedGame g;
    g.mode = Enums::ModeGame::Hard;
    // A card is its rank and then its suit, with "#" in front when it lies face down. Each pile is
    // listed from the bottom up, so the face-up card comes last.
    g.tableau = {{{"KS"},
                  {"#2C", "QH"},
                  {"#3C", "#4C", "JS"},
                  {"#5C", "#6C", "#7C", "TD"},
                  {"#8C", "#9C", "#TC", "#JC", "9S"},
                  {"#QC", "#KC", "#2H", "#3H", "#4H", "8H"},
                  {"#5H", "#6H", "#7H", "#9H", "#TH", "#JH", "7S"}}};
    g.foundations = {{{"AC"}, {}, {}, {}}};
    g.stock = {"#KH", "#AD", "#2D", "#3D", "#4D", "#5D", "#6D", "#7D", "#8D", "#9D", "#JD", "#QD",
               "#KD", "#AS", "#2S", "#3S", "#4S", "#5S", "#6S", "#8S", "#TS", "#QS"};
    g.waste = {"AH"};
    g.score = 15;
    g.moves = 3;
    g.hour = 0;
    g.minute = 2;
    g.second = 7;
    g.deal = 4'000'000'123ULL;  // beyond 32 bits: a desktop's --seed may be any number
    SavedRecord r;
    r.card = "AC";
    r.holderPlay = Enums::CardPlayingEnums::holderTwo;
    r.score = 5;
    r.isCardUnlock = true;
    // Both numbers are exact in binary, so the position can be compared with == after its trip
    // through text.
    r.position = Vec3(1.5f, -2.25f, 0);
    // The second record differs from the first in its card, its holder and its lock flag, and it
    // alone carries a card along, so both forms of record get written and read.
    SavedRecord turned = r;
    turned.card = "QH";
    turned.holderPlay = Enums::CardPlayingEnums::None;
    turned.isCardUnlock = false;
    turned.cardsFollow = std::vector<std::string>{"JS"};
    // Two groups, one of two records and one of a single record. The edits below reach into them
    // by index, such as undo[0][1] for the record that carries a card, so the shape must stay.
    g.undo = {{r, turned}, {r}};
    return g;
}

// Starts from a text known to be sound and changes it as parsed JSON, so a refusal can come only
// from the edit and not from a slip in hand-written text.
std::string Edited(const std::function<void(nlohmann::json&)>& edit) {
    nlohmann::json j = nlohmann::json::parse(SavedGameToJson(DealtGame()));
    edit(j);
    return j.dump();
}

}  // namespace

TEST(SavedGame, ATableWrittenAndReadBackIsTheSameTable) {
    // An empty string means that no fault was found. Checking the sample first keeps a mistake in
    // it from looking like a fault in reading or writing.
    ASSERT_EQ(CheckSavedTable(DealtGame()), "");
    std::string problem;
    const std::optional<SavedGame> read = ParseSavedGame(SavedGameToJson(DealtGame()), problem);
    ASSERT_TRUE(read) << problem;
    EXPECT_EQ(*read, DealtGame());
}

TEST(SavedGame, EveryWrongTextIsRefusedWithItsReason) {
    struct Case {
        const char* what;
        std::string text;
        const char* reason;
    };
    // Indices count from 0, so tableau 7 in a record is the eighth pile and out of range. The
    // reason is a fragment to be found in the message, which leaves the rest of the wording free
    // to change.
    const Case cases[] = {
        {"empty", "", "not JSON"},
        {"cut short", SavedGameToJson(DealtGame()).substr(0, 120), "not JSON"},
        {"not an object", "[1, 2, 3]", "version"},
        {"a newer version", Edited([](auto& j) { j["version"] = 2; }), "newer"},
        {"no version", Edited([](auto& j) { j.erase("version"); }), "version"},
        {"an unknown mode", Edited([](auto& j) { j["mode"] = "Medium"; }), "mode"},
        {"six tableau piles", Edited([](auto& j) { j["tableau"].erase(6); }), "tableau"},
        {"a card twice", Edited([](auto& j) { j["waste"].push_back("KS"); }), "twice"},
        {"a card missing", Edited([](auto& j) { j["stock"].erase(0); }), "missing"},
        {"no such card", Edited([](auto& j) { j["waste"][0] = "1H"; }), "no card"},
        {"a foundation out of order", Edited([](auto& j) {
             // The 2H is taken out of the sixth pile on the next line. If it stayed there, the
             // text would also hold a card twice and might be refused for that instead.
             j["foundations"][1] = {"2H"};
             j["tableau"][5].erase(2);
         }), "foundation 2"},
        {"a foundation of two suits", Edited([](auto& j) {
             // Again the 2H leaves its pile to keep the pack whole, so the mixed suits are the
             // only thing wrong.
             j["foundations"][0] = {"AC", "2H"};
             j["tableau"][5].erase(2);
             j["waste"] = {"AH"};
         }), "foundation 1"},
        {"face down on face up", Edited([](auto& j) { j["tableau"][1] = {"QH", "#2C"}; }), "face-down"},
        {"a run out of order", Edited([](auto& j) { j["tableau"][2] = {"#3C", "#4C", "JS", "QH"}; j["tableau"][1] = {"#2C"}; }),
         "cannot lie"},
        {"a stock card face up", Edited([](auto& j) { j["stock"][0] = "KH"; }), "stock"},
        {"a waste card face down", Edited([](auto& j) { j["waste"][0] = "#AH"; }), "waste"},
        {"a negative score", Edited([](auto& j) { j["score"] = -4; }), "score"},
        {"moves as text", Edited([](auto& j) { j["moves"] = "3"; }), "moves"},
        {"a deal number below zero", Edited([](auto& j) { j["deal"] = -158; }), "deal"},
        {"a deal number as text", Edited([](auto& j) { j["deal"] = "158"; }), "deal"},
        {"sixty minutes", Edited([](auto& j) { j["clock"] = {0, 60, 0}; }), "out of range"},
        {"a record naming no card", Edited([](auto& j) { j["undo"][0][0]["card"] = "#AC"; }), "no card"},
        {"a record on pile eight", Edited([](auto& j) { j["undo"][0][0]["tableau"] = 7; }), "tableau"},
        {"a record carrying nothing", Edited([](auto& j) { j["undo"][0][1]["carried"] = {"XX"}; }), "carries"},
        {"a huge position", Edited([](auto& j) { j["undo"][1][0]["position"] = {1e30, 0, 0}; }), "position"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a message left by the one before cannot satisfy the search.
        std::string problem;
        EXPECT_FALSE(ParseSavedGame(c.text, problem)) << c.what;
        EXPECT_NE(problem.find(c.reason), std::string::npos) << c.what << ": " << problem;
    }
}

TEST(SavedGame, AHistoryLongerThanTheGameKeepsDropsItsOldestGroups) {
    SavedGame g = DealtGame();
    // The sample's own two groups would shift the count, so the history starts empty.
    g.undo.clear();
    for (int i = 0; i < UndoSystem::kRecordLimit + 20; ++i) {
        SavedRecord r;
        r.card = "AC";
        // The score serves as a label that tells which groups survived.
        r.score = i;
        g.undo.push_back({r});
    }
    std::string problem;
    const std::optional<SavedGame> read = ParseSavedGame(SavedGameToJson(g), problem);
    ASSERT_TRUE(read) << problem;
    ASSERT_EQ(read->undo.size(), static_cast<size_t>(UndoSystem::kRecordLimit));
    // The 20 groups over the limit are those with scores 0 to 19, so the oldest one kept has score
    // 20. With a limit of 100, say, 120 groups would go in and scores 20 to 119 would remain.
    EXPECT_EQ(read->undo.front().front().score, 20);
    EXPECT_EQ(read->undo.back().front().score, UndoSystem::kRecordLimit + 19);
}

TEST(SavedGame, ATextWrittenBeforeDealsWereNumberedReadsWithAnUnknownNumber) {
    std::string problem;
    const std::optional<SavedGame> read = ParseSavedGame(Edited([](auto& j) { j.erase("deal"); }), problem);
    ASSERT_TRUE(read) << problem;
    // Zero stands for a number that is not known. Only a missing deal is forgiven this way; one
    // that is negative or written as text is refused, as the cases above show.
    EXPECT_EQ(read->deal, 0u);
}
