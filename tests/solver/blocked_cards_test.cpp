// The quick proofs of a loss against a search of every line of play: a table either proof
// calls lost must be lost, the proof that looks at where the face-up cards lie must find
// every loss the one that looks only at face-down and talon cards finds, and on positions
// built around one blocked card it must see the block, and see the way out when there is
// one.

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "solver/blocked_cards.h"
#include "solver/random_tables.h"
#include "solver/reference_game.h"
#include "solver/search.h"
#include "solver/state.h"
#include "solver/stuck_cards.h"
#include "solver/talon_turns.h"

namespace {

using solver::detail::SomeCardIsBlocked;
using reference::SomeCardIsStuck;
using solver::detail::StateOfTable;


// "QH", "TC": rank then suit.
solver::Card CardNamed(const std::string& name) {
    static const std::string ranks = "A23456789TJQK", suits = "CDHS";
    return solver::MakeCard(static_cast<int>(suits.find(name.at(1))), static_cast<int>(ranks.find(name.at(0))) + 1);
}

// Cards apart by spaces, bottom first; a '#' in front: face down (for a pile).
solver::Pile Cards(const std::string& text) {
    solver::Pile pile;
    std::istringstream words(text);
    for (std::string word; words >> word;) {
        const bool down = word.front() == '#';
        pile.cards.push_back(CardNamed(down ? word.substr(1) : word));
        if (down) ++pile.faceDown;
    }
    return pile;
}

struct BlockCase {
    const char* what;
    std::vector<const char*> piles;  // from the first; the others stay empty
    std::array<int, solver::kSuits> foundation;
    const char* stock;
    bool blocked;
};

solver::Table TableOf(const BlockCase& c, int draw) {
    solver::Table t;
    t.drawCount = draw;
    for (size_t p = 0; p < c.piles.size() && p < solver::kPiles; ++p) t.tableau[p] = Cards(c.piles[p]);
    t.foundation = c.foundation;
    t.stock = Cards(c.stock).cards;
    return t;
}

// The proof's answer for the table, checked against the search without the quick proofs'
// help where it says lost, and against the model of the rules where it says winnable.
void ExpectBlocked(const BlockCase& c, int draw, bool blocked) {
    const solver::Table t = TableOf(c, draw);
    ASSERT_EQ(solver::CheckTable(t), "") << c.what;
    const solver::detail::State s = StateOfTable(t);
    EXPECT_EQ(SomeCardIsBlocked(s, draw), blocked) << c.what << ", draw " << draw;
    // The proof that looks only at face-down and talon cards sees none of these.
    EXPECT_FALSE(SomeCardIsStuck(s, draw)) << c.what << ", draw " << draw;
    solver::Limits plain;
    plain.gameEndsWhenNoMoveSeen = false;
    const solver::Result r = solver::Solve(t, plain);
    if (blocked) {
        // Lost: every line of play followed once, in three-card turns (unlimited
        // passes bring every card of so short a stock round in either mode).
        if (draw == 3) {
            bool exhausted = false;
            ASSERT_FALSE(reference::WinnableByExhaustiveSearch(t, false, 1000000, exhausted)) << c.what;
            ASSERT_FALSE(exhausted) << c.what;
        }
        EXPECT_EQ(r.verdict, solver::Verdict::NotWinnable) << c.what;
        EXPECT_EQ(r.states, 1u) << c.what << ": blocked from the start, no table needs searching";
    } else {
        // Winnable: the win found plays out in the model of the rules.
        ASSERT_EQ(r.verdict, solver::Verdict::Winnable) << c.what << ", draw " << draw;
        EXPECT_EQ(reference::CheckSolution(t, r.moves, false), "") << c.what << ", draw " << draw;
    }
}

TEST(BlockedCards, SeesTheBlockAndTheWayOut) {
    const std::vector<BlockCase> cases = {
        {"the jack of clubs waits for a queen that the jack of spades covers, and that jack waits for the other "
         "queen, under the first jack with both tens",
         {"#QD #TS #TC JC", "QH JS"}, {9, 11, 11, 9}, "KC QC KD KH QS KS", true},
        {"the same with the ten of spades up: that jack goes up and frees its queen",
         {"#QD #TC JC", "QH JS"}, {9, 11, 11, 10}, "KC QC KD KH QS KS", false},
        {"both red queens are up and could come down only onto the black kings, which lie under the jack",
         {"#KS #KC #TC JC", ""}, {9, 12, 12, 12}, "QC KD KH", true},
        {"the same with the king of spades in the stock: it takes an empty pile and a queen comes down onto it",
         {"#KC #TC JC", ""}, {9, 12, 12, 12}, "KS QC KD KH", false},
        {"the one queen the jack could go onto comes out of the stock, but only up: the black kings lie under the jack",
         {"#KS #KC #QD #TC JC", "", "KD QC", "KH"}, {9, 11, 11, 12}, "QH", true},
        {"the same with the king of spades in the stock: the queen goes onto it in an empty pile",
         {"#KC #QD #TC JC", "", "KD QC", "KH"}, {9, 11, 11, 12}, "QH KS", false},
    };
    for (int draw : {3, 1})
        for (const BlockCase& c : cases) ExpectBlocked(c, draw, c.blocked);
}

// With three cards a turn a talon card that no pass turns up comes to the top of the waste
// only once the card right above it is gone; a card further up leaving does not help it.
// With one card a turn every card comes up, unless the three-card reach holds it back.
TEST(BlockedCards, SeesTheOrderOfTheTalon) {
    const std::vector<BlockCase> cases = {
        {"the jack of hearts shows only once the jack of spades above it has left, and that jack waits for a red "
         "queen lying face down under the kings; the ten of hearts, last in the stock, going up does not help",
         {"", "", "", "#TS #TD #QH #KH #KS #QS #QD JD"}, {13, 9, 9, 9}, "TH JS JH KD", true},
        {"the two jacks the other way round: the jack of hearts is turned up and goes up after the ten, and the king "
         "of diamonds, first in the talon, still waits for the jack of spades above it",
         {"", "", "", "#TS #TD #QH #KH #KS #QS #QD JD"}, {13, 9, 9, 9}, "TH JH JS KD", true},
        {"the jack of spades last in the stock: the ten and the jack of hearts go up, and the queen after them",
         {"", "", "", "#TS #TD #QH #KH #KS #QS #QD JD"}, {13, 9, 9, 9}, "JS TH JH KD", false},
    };
    for (const BlockCase& c : cases) {
        ExpectBlocked(c, 3, c.blocked);
        ExpectBlocked(c, 1, false);
        const solver::detail::State s = StateOfTable(TableOf(c, 1));
        solver::detail::ThreeCardReach reach;
        reach.Reset(s);
        EXPECT_EQ(SomeCardIsBlocked(s, 1, &reach), c.blocked) << c.what << ", one card a turn with the reach";
    }
}

// Which talon cards a pass can bring to the top of the waste, with six cards in the talon.
TEST(TalonTurns, TalonCardsComeUpInTheOrderOfThePasses) {
    struct ShowCase {
        const char* what;
        int draw, pos, i, outBefore, outJustAfter;
        bool shows;
    };
    const std::vector<ShowCase> cases = {
        {"the third card is turned up by a fresh pass", 3, 0, 2, 0, 0, true},
        {"the second needs the card above it taken off", 3, 0, 1, 0, 0, false},
        {"the second with the card above it gone", 3, 0, 1, 0, 1, true},
        {"the first with only one card above it gone", 3, 0, 0, 0, 1, false},
        {"the first with the two above it gone", 3, 0, 0, 0, 2, true},
        {"the fourth, one card before it gone: it moves onto the third place", 3, 0, 3, 1, 0, true},
        {"the second, the card before it gone: it moves to the first place", 3, 0, 1, 1, 0, false},
        {"the fifth with the card after it gone: it is the last card", 3, 0, 4, 0, 1, true},
        {"the fifth with the cards after it in the talon", 3, 0, 4, 0, 0, false},
        {"the last card", 3, 0, 5, 0, 0, true},
        {"the fourth, turned up by this pass from the first place", 3, 1, 3, 0, 0, true},
        {"the second with one card a turn", 1, 0, 1, 0, 0, true},
    };
    solver::detail::State s{};
    s.talonLen = 6;
    for (int i = 0; i < s.talonLen; ++i) s.talon[i] = static_cast<solver::Card>(i);
    for (const ShowCase& c : cases) {
        s.pos = static_cast<uint8_t>(c.pos);
        EXPECT_EQ(solver::detail::TalonCardCanShow(s, c.draw, c.i, c.outBefore, c.outJustAfter), c.shows) << c.what;
    }
    // The cards out as bits: two before card 3 and the two right after it; without card 4,
    // none right after it (card 5 is out, but not next to it).
    const uint32_t out = 0b100011u | 1u << 4;
    EXPECT_EQ(solver::detail::OutBefore(out, 3), 2);
    EXPECT_EQ(solver::detail::OutJustAfter(out, 3), 2);
    EXPECT_EQ(solver::detail::OutJustAfter(0b100011u, 3), 0);
}

// Small tables late in a game, cards left at random places: a table called lost is lost.
TEST(BlockedCards, CallsLostOnlyTablesThatAreLost) {
    int blockedOnly = 0;  // tables only this proof calls lost, in both modes
    for (int draw : {1, 3}) {
        std::mt19937 random(777u + static_cast<uint32_t>(draw));
        int blocked = 0, confirmed = 0;
        // Not fewer in the shorter sanitizer run: few small tables are blocked.
        const int tables = 160;
        for (int i = 0; i < tables; ++i) {
            const int left = 6 + static_cast<int>(random() % 6);
            const solver::Table t = testing_tables::SmallTable(random, left, draw);
            ASSERT_EQ(solver::CheckTable(t), "");
            const solver::detail::State s = StateOfTable(t);
            const bool isBlocked = SomeCardIsBlocked(s, draw), isStuck = SomeCardIsStuck(s, draw);
            // Every loss the quicker proof finds, this one finds too.
            EXPECT_TRUE(isBlocked || !isStuck) << "table " << i << ", draw " << draw;
            // Only a table the proof calls lost can prove it wrong: the search of every line
            // of play, the costly part, runs for those alone.
            if (!isBlocked) continue;
            ++blocked;
            bool exhausted = false;
            const bool winnable = reference::WinnableByExhaustiveSearch(t, false, 50000, exhausted);
            if (exhausted) continue;
            ++confirmed;
            blockedOnly += !isStuck;
            EXPECT_FALSE(winnable) << "table " << i << " with " << left << " cards left, draw " << draw;
        }
        // Enough blocked tables, nearly all of them searched to the end, for the comparison to
        // mean something.
        EXPECT_GE(blocked, tables / 20) << "draw " << draw;
        EXPECT_GE(confirmed, blocked * 3 / 4) << "draw " << draw;
    }
    EXPECT_GE(blockedOnly, 3);
}

}  // namespace
