// The solver against a plain model of the rules: every win it finds is played move by move
// there, and on small tables its every answer is compared with a search of every line of
// play.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <random>

#include "solver/random_tables.h"
#include "solver/reference_game.h"
#include "solver/search.h"
#include "solver/table_text.h"

namespace {

using solver::Verdict;

int EnvCount(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && std::atoi(v) > 0 ? std::atoi(v) : fallback;
}

// The table in one line, face-down cards in brackets, for failure messages.
std::string Describe(const solver::Table& t) {
    auto cards = [](const std::vector<solver::Card>& list, size_t hidden) {
        std::string text;
        for (size_t i = 0; i < list.size(); ++i) text += (i < hidden ? "[" : " ") + solver::CardName(list[i]) + (i < hidden ? "]" : "");
        return text;
    };
    std::string out = "piles:";
    for (const solver::Pile& p : t.tableau) out += cards(p.cards, static_cast<size_t>(p.faceDown)) + " /";
    out += " foundations " + std::to_string(t.foundation[0]) + "," + std::to_string(t.foundation[1]) + "," +
           std::to_string(t.foundation[2]) + "," + std::to_string(t.foundation[3]);
    return out + "; stock" + cards(t.stock, 0) + "; waste" + cards(t.waste, 0);
}

struct ModeCase {
    int draw;
    bool gameEndsWhenNoMoveSeen;
};

class SmallTables : public ::testing::TestWithParam<ModeCase> {};

TEST_P(SmallTables, AgreeWithASearchOfEveryLineOfPlay) {
    const ModeCase mode = GetParam();
    solver::Limits limits;
    limits.gameEndsWhenNoMoveSeen = mode.gameEndsWhenNoMoveSeen;
    solver::Search search(limits);
    solver::Limits shortRounds = limits;
    shortRounds.roundStates = 2;
    // In Hard the one-card search then takes its turns from the second table on.
    shortRounds.turnStates = 1;
    solver::Search inShortRounds(shortRounds);
    std::mt19937 random(1234u + static_cast<uint32_t>(mode.draw) * 7u + (mode.gameEndsWhenNoMoveSeen ? 1u : 0u));
    const int tables = EnvCount("QUORVANE_SOLVER_SMALL_TABLES", 80);
    int winnable = 0, compared = 0, restarted = 0;
    for (int i = 0; i < tables; ++i) {
        const int left = 4 + static_cast<int>(random() % 7);
        const solver::Table table = testing_tables::SmallTable(random, left, mode.draw);
        ASSERT_EQ(solver::CheckTable(table), "") << "table " << i;
        bool exhausted = false;
        const bool expected = reference::WinnableByExhaustiveSearch(table, mode.gameEndsWhenNoMoveSeen, 200000, exhausted);
        if (exhausted) continue;
        ++compared;
        if (expected) ++winnable;
        // Once in one long round, and once in rounds so short that the search starts
        // again many times on the way.
        for (solver::Search* s : {&search, &inShortRounds}) {
            const solver::Result& r = s->Run(table);
            const char* how = s == &search ? "one round" : "short rounds";
            ASSERT_NE(r.verdict, Verdict::TooCloseToCall) << "table " << i << ", " << how;
            ASSERT_EQ(r.verdict == Verdict::Winnable, expected)
                << "table " << i << " with " << left << " cards left, " << how << ": " << Describe(table);
            if (expected) {
                EXPECT_EQ(reference::CheckSolution(table, r.moves, mode.gameEndsWhenNoMoveSeen), "")
                    << "table " << i << ", " << how << ": " << Describe(table);
            }
            if (s == &inShortRounds && r.states > shortRounds.roundStates) ++restarted;
        }
    }
    EXPECT_GE(restarted, compared / 10) << "too few tables searched in more than one round";
    // Both answers must have come up often enough for the comparison to mean something.
    EXPECT_GE(compared, tables / 2);
    EXPECT_GT(winnable, compared / 2);
    EXPECT_GE(compared - winnable, std::max(1, tables / 60)) << "too few tables that cannot be won";
}

INSTANTIATE_TEST_SUITE_P(Modes, SmallTables,
                         ::testing::Values(ModeCase{1, true}, ModeCase{3, true}, ModeCase{1, false}, ModeCase{3, false}),
                         [](const auto& info) {
                             return std::string(info.param.draw == 1 ? "Easy" : "Hard") +
                                    (info.param.gameEndsWhenNoMoveSeen ? "GameRules" : "PlainRules");
                         });

TEST(Deals, EveryWinPlaysOutInTheModelOfTheRules) {
    for (const ModeCase mode : {ModeCase{1, true}, ModeCase{3, true}, ModeCase{1, false}, ModeCase{3, false}}) {
        const int draw = mode.draw;
        solver::Limits limits;
        limits.maxStates = 200000;  // the wins are what is checked here
        limits.gameEndsWhenNoMoveSeen = mode.gameEndsWhenNoMoveSeen;
        solver::Search search(limits);
        int won = 0;
        const int deals = EnvCount("QUORVANE_SOLVER_DEALS", 60);
        for (int seed = 1; seed <= deals; ++seed) {
            const solver::Table deal = testing_tables::ShuffledDeal(static_cast<uint32_t>(seed), draw);
            const solver::Result& r = search.Run(deal);
            ASSERT_NE(r.verdict, Verdict::InvalidTable);
            if (r.verdict != Verdict::Winnable) continue;
            ++won;
            ASSERT_EQ(reference::CheckSolution(deal, r.moves, mode.gameEndsWhenNoMoveSeen), "")
                << "deal " << seed << ", draw " << draw << (mode.gameEndsWhenNoMoveSeen ? "" : ", plain rules");
        }
        EXPECT_GT(won, deals / 3) << "draw " << draw;
    }
}

TEST(Deals, TheQuickProofOfALossNeverContradictsTheFullSearch) {
    // Without the quick proof, a win the search finds passes through tables it would have
    // called lost, if it were wrong.
    int bothDecided = 0;
    const int deals = EnvCount("QUORVANE_SOLVER_DEALS", 60) * 3;
    for (int draw : {1, 3}) {
        solver::Limits quick, full;
        quick.maxStates = full.maxStates = 20000;
        full.quickLossProofs = false;
        solver::Search withProof(quick), without(full);
        for (int seed = 1; seed <= deals; ++seed) {
            const solver::Table deal = testing_tables::ShuffledDeal(static_cast<uint32_t>(1000 + seed), draw);
            const Verdict a = withProof.Run(deal).verdict, b = without.Run(deal).verdict;
            if (a == Verdict::TooCloseToCall || b == Verdict::TooCloseToCall) continue;
            ++bothDecided;
            EXPECT_EQ(a, b) << "deal " << 1000 + seed << ", draw " << draw;
        }
    }
    EXPECT_GE(bothDecided, deals) << "of " << 2 * deals;
}

TEST(Search, InSlicesGivesTheSameAnswerAndMoves) {
    const solver::Table deal = testing_tables::ShuffledDeal(77, 3);
    // Also in rounds short enough that the slices end inside many of them.
    for (uint32_t round : {1000u, 7u}) {
        solver::Limits limits;
        limits.roundStates = round;
        const solver::Result whole = solver::Solve(deal, limits);
        solver::Search search(limits);
        search.Start(deal);
        int slices = 0;
        while (!search.Continue(50)) ++slices;
        EXPECT_GT(slices, 0);
        if (round < 1000) {
            EXPECT_GT(whole.states, 10u * round) << "the search should have gone round many times";
        }
        EXPECT_EQ(search.Outcome().verdict, whole.verdict);
        ASSERT_EQ(search.Outcome().moves.size(), whole.moves.size());
        for (size_t i = 0; i < whole.moves.size(); ++i)
            EXPECT_EQ(solver::MoveText(search.Outcome().moves[i]), solver::MoveText(whole.moves[i]));
    }
}

// With three cards a turn the search leans on the same table searched with one card a turn:
// a loss there is a loss here; once that is won, on the one-card search with the three-card
// reach. Against the search alone, on the same budget, it never decides a deal the other
// way, and shows some lost that the search alone leaves open (and may leave a few open that
// it decides: the search keeps a third of the budget), some of them won with one card a
// turn; its tables count in the budget; in slices it is the same search.
TEST(Search, ALossWithOneCardATurnIsALossWithThree) {
    solver::Limits withTwin, alone;
    withTwin.maxStates = alone.maxStates = 31500;  // runs out in a turn of the one-card search
    withTwin.gameEndsWhenNoMoveSeen = alone.gameEndsWhenNoMoveSeen = false;
    alone.oneCardTurnProof = false;
    solver::Search twin(withTwin), single(alone);
    int decidedOnlyWithTwin = 0, lostThoughWonWithOneCard = 0;
    uint32_t sliced = 0;
    const uint32_t deals = static_cast<uint32_t>(EnvCount("QUORVANE_SOLVER_DEALS", 60)) * 2;
    for (uint32_t seed = 1; seed <= deals; ++seed) {
        const solver::Table deal = testing_tables::ShuffledDeal(seed, 3);
        const solver::Result a = twin.Run(deal);
        const Verdict b = single.Run(deal).verdict;
        EXPECT_LE(a.states, withTwin.maxStates + 1) << "deal " << seed;
        if (a.verdict != Verdict::TooCloseToCall && b != Verdict::TooCloseToCall) {
            EXPECT_EQ(a.verdict, b) << "deal " << seed;
        } else if (a.verdict == Verdict::NotWinnable) {
            ++decidedOnlyWithTwin;
            if (sliced == 0) sliced = seed;
            solver::Table oneCard = deal;
            oneCard.drawCount = 1;
            if (solver::Solve(oneCard, withTwin).verdict == Verdict::Winnable) ++lostThoughWonWithOneCard;
        }
        if (a.verdict == Verdict::Winnable) {
            EXPECT_EQ(reference::CheckSolution(deal, a.moves, false), "") << "deal " << seed;
        }
    }
    EXPECT_GE(decidedOnlyWithTwin, 1);
    if (deals >= 105) {
        EXPECT_GE(lostThoughWonWithOneCard, 1) << "the three-card reach should show some of them lost";
    }
    ASSERT_NE(sliced, 0u);
    const solver::Table deal = testing_tables::ShuffledDeal(sliced, 3);
    const solver::Result whole = solver::Solve(deal, withTwin);
    solver::Search inSlices(withTwin);
    inSlices.Start(deal);
    while (!inSlices.Continue(37)) {
    }
    EXPECT_EQ(inSlices.Outcome().verdict, Verdict::NotWinnable);
    EXPECT_EQ(inSlices.Outcome().states, whole.states);
}

// Deal 105 of the tests' shuffles is won with one card a turn and lost with three: the
// one-card search with the three-card reach shows it within the budget the search alone
// runs out of, and the search alone, given more, agrees.
TEST(Search, TheThreeCardReachShowsLostADealWonWithOneCardATurn) {
    solver::Limits withTwin, alone;
    withTwin.maxStates = alone.maxStates = 31500;
    withTwin.gameEndsWhenNoMoveSeen = alone.gameEndsWhenNoMoveSeen = false;
    alone.oneCardTurnProof = false;
    const solver::Table deal = testing_tables::ShuffledDeal(105, 3);
    solver::Table oneCard = deal;
    oneCard.drawCount = 1;
    EXPECT_EQ(solver::Solve(oneCard, withTwin).verdict, Verdict::Winnable);
    EXPECT_EQ(solver::Solve(deal, withTwin).verdict, Verdict::NotWinnable);
    EXPECT_EQ(solver::Solve(deal, alone).verdict, Verdict::TooCloseToCall);
    alone.maxStates = 200'000;  // it needs some 46,000 tables (the reach some 19,000)
    EXPECT_EQ(solver::Solve(deal, alone).verdict, Verdict::NotWinnable);
}

// One search object serves deal after deal (the game keeps one for its questions): nothing
// of the last search may change the next one, to the table.
TEST(Search, ASearchUsedAgainAnswersAsAFreshOne) {
    solver::Limits limits;
    limits.maxStates = 31500;
    limits.gameEndsWhenNoMoveSeen = false;
    solver::Search reused(limits);
    int twinsRan = 0;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        const solver::Table deal = testing_tables::ShuffledDeal(seed, 3);
        const solver::Result again = reused.Run(deal);
        const solver::Result fresh = solver::Solve(deal, limits);
        EXPECT_EQ(again.verdict, fresh.verdict) << "deal " << seed;
        EXPECT_EQ(again.states, fresh.states) << "deal " << seed;
        EXPECT_EQ(again.moves.size(), fresh.moves.size()) << "deal " << seed;
        twinsRan += fresh.states > limits.turnStates ? 1 : 0;
    }
    EXPECT_GT(twinsRan, 5) << "the one-card searches should have had their turns";
}

// Past the most tables it keeps, the search forgets tables that were quick to search and
// searches them again when they come back: slower, never wrong. With a ceiling of a few
// thousand tables it forgets on every long search; the long ones are looked for among the
// deals, since most are decided within a few hundred tables.
TEST(Search, ForgettingTablesPastTheCeilingChangesNoAnswer) {
    const int wanted = std::max(2, EnvCount("QUORVANE_SOLVER_DEALS", 60) / 12);
    for (int draw : {1, 3}) {
        solver::Limits full;
        full.maxStates = 150000;
        full.gameEndsWhenNoMoveSeen = false;
        solver::Limits small = full;
        small.maxKeptStates = 6144;
        solver::Search keepsAll(full), forgets(small);
        int found = 0, searchedAgain = 0;
        for (uint32_t seed = 2001; seed < 2001 + 150u * static_cast<uint32_t>(wanted) && found < wanted; ++seed) {
            const solver::Table deal = testing_tables::ShuffledDeal(seed, draw);
            const solver::Result& a = keepsAll.Run(deal);
            // Long enough that a table of seen keys (the search's or its twin's) passes the
            // ceiling.
            if (a.verdict == Verdict::TooCloseToCall || a.states < 2 * small.maxKeptStates) continue;
            ++found;
            const Verdict whole = a.verdict;
            const uint64_t tables = a.states;
            const solver::Result& b = forgets.Run(deal);
            searchedAgain += b.states != tables;
            EXPECT_LE(b.states, small.maxStates + 1);
            if (b.verdict == Verdict::Winnable) {
                ASSERT_EQ(reference::CheckSolution(deal, b.moves, false), "") << "deal " << seed << ", draw " << draw;
            }
            if (b.verdict != Verdict::TooCloseToCall) {
                EXPECT_EQ(b.verdict, whole) << "deal " << seed << ", draw " << draw << ", " << tables << " tables";
            }
        }
        EXPECT_EQ(found, wanted) << "draw " << draw << ": too few long searches";
        EXPECT_GT(searchedAgain, found / 2) << "draw " << draw << ": tables forgotten should have been searched again";
    }
}

TEST(Search, ATinyBudgetIsTooCloseToCall) {
    solver::Limits limits;
    limits.maxStates = 5;
    int tooClose = 0;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        const solver::Table deal = testing_tables::ShuffledDeal(seed, 3);
        const solver::Result r = solver::Solve(deal, limits);
        // Cut short, it says nothing, or what the whole search says.
        if (r.verdict != Verdict::TooCloseToCall) {
            EXPECT_EQ(r.verdict, solver::Solve(deal).verdict) << "deal " << seed;
        }
        tooClose += r.verdict == Verdict::TooCloseToCall;
        EXPECT_LE(r.states, 6u);
    }
    EXPECT_GT(tooClose, 15);
}

TEST(Search, AWonTableNeedsNoMove) {
    solver::Table t;
    t.foundation = {13, 13, 13, 13};
    const solver::Result r = solver::Solve(t);
    EXPECT_EQ(r.verdict, Verdict::Winnable);
    EXPECT_TRUE(r.moves.empty());
}

TEST(Search, PlaysTheLastCardsOfTheWasteInHard) {
    // Kings on piles, the queens in the waste; three cards a turn: the tops come round.
    solver::Table t;
    t.drawCount = 3;
    t.foundation = {11, 12, 12, 11};
    t.tableau[0].cards = {solver::MakeCard(solver::Hearts, 13)};
    t.tableau[1].cards = {solver::MakeCard(solver::Diamonds, 13)};
    t.stock = {solver::MakeCard(solver::Spades, 12), solver::MakeCard(solver::Clubs, 12),
               solver::MakeCard(solver::Clubs, 13), solver::MakeCard(solver::Spades, 13)};
    const solver::Result r = solver::Solve(t);
    ASSERT_EQ(r.verdict, Verdict::Winnable);
    EXPECT_EQ(reference::CheckSolution(t, r.moves), "");
}

struct BadTable {
    const char* what;
    std::function<void(solver::Table&)> spoil;
};

TEST(CheckTable, RefusesTablesTheGameCannotHold) {
    const std::vector<BadTable> cases = {
        {"a card twice", [](solver::Table& t) { t.stock.back() = t.stock.front(); }},
        {"a card missing", [](solver::Table& t) { t.stock.pop_back(); }},
        {"a card number out of range", [](solver::Table& t) { t.stock.back() = 60; }},
        {"face-down top", [](solver::Table& t) { t.tableau[3].faceDown = 4; }},
        {"face-up cards out of order", [](solver::Table& t) { t.tableau[3].faceDown = 2; }},
        {"draw of two", [](solver::Table& t) { t.drawCount = 2; }},
        {"too many in stock and waste",
         [](solver::Table& t) {
             t.stock.push_back(t.tableau[6].cards.back());
             t.tableau[6].cards.pop_back();
         }},
        {"foundation over thirteen", [](solver::Table& t) { t.foundation[0] = 14; }},
    };
    for (const BadTable& c : cases) {
        solver::Table t = testing_tables::ShuffledDeal(5, 1);
        ASSERT_EQ(solver::CheckTable(t), "");
        c.spoil(t);
        EXPECT_NE(solver::CheckTable(t), "") << c.what;
        EXPECT_EQ(solver::Solve(t).verdict, Verdict::InvalidTable) << c.what;
    }
}

struct Position {
    const char* what;
    std::vector<std::string> piles;
    std::array<int, solver::kSuits> foundation;
    std::string stock, waste;
    int draw;
    bool gameEndsWhenNoMoveSeen;
    bool winnable;
};

// Positions where a move the search holds back, or a card it puts up by itself, is the
// crux: a pruning that is too eager answers them wrongly.
TEST(Search, PositionsWhereAPruningWouldBeWrongIfTooEager) {
    const std::vector<Position> cases = {
        {"a king from the stock and one from a foundation, then the queen under that king onto the first",
         {"", "", "", "", "", "", "#KH #JC #KC #QC #7C #9C TC"}, {6, 12, 12, 13}, "KD 8C", "", 1, false, true},
        {"the last safe card of the talon would end the game", {"", "", "", "", "", "", "#KS #JH #KD #KH QH"},
         {13, 11, 10, 12}, "QD", "", 1, true, true},
        {"the same, under the plain rules", {"", "", "", "", "", "", "#KS #JH #KD #KH QH"}, {13, 11, 10, 12}, "QD", "", 1,
         false, true},
        {"a run handed to the twin of its card frees that card for its foundation",
         {"#TS QH JS", "#KC #KS QD", "", "", "", "", ""}, {12, 11, 11, 9}, "QS KD KH", "", 3, false, true},
        {"the same in one-card turns, with the lose check", {"#TS QH JS", "#KC #KS QD", "", "", "", "", ""},
         {12, 11, 11, 9}, "QS KD KH", "", 1, true, true},
        {"two jacks, each lying on the queen the other needs, their tens face down", {"#TS #QD JS", "#TC #QH JC", "", "", "", "", ""},
         {9, 11, 11, 9}, "QC KC KD KH QS KS", "", 3, false, false},
        {"a jack's queen lies under a king that an empty pile frees", {"#QD JS", "#QH KC", "", "", "", "", ""},
         {11, 11, 11, 9}, "QC KD KH TS QS KS", "", 3, false, true},
        // The jack of hearts is not safe to put up by itself: the ten of spades needs it to
        // free the nine, which only the jack of hearts can (with the spades up to the eight,
        // a rule that puts up a card whose two lower cards of the other colour are not both
        // up, or next, is too eager).
        {"the only jack for a ten that lies on the next spade, with the spades two below",
         {"JH", "#9S TS", "KC QH JS", "KH QS", "KS", "QC", "JC"}, {10, 13, 10, 8}, "", "", 3, false, true},
        {"the same in one-card turns", {"JH", "#9S TS", "KC QH JS", "KH QS", "KS", "QC", "JC"}, {10, 13, 10, 8}, "", "", 1,
         false, true},
        // The queen of hearts must come from the stock onto a black king and take the jack
        // of spades from its foundation, for the ten of diamonds to free the nine: a card
        // laid from the waste is followed only by what can cover it.
        {"a card from the waste covered by one from a foundation", {"#QD #JD #9D TD", "KC", "KD", "KH", "KS", "QS", ""},
         {12, 8, 11, 11}, "QH", "", 1, false, true},
        // The jack of diamonds frees the king under it only by going onto the queen of clubs
        // from the waste, which must first go onto the king of hearts from the stock, laid
        // in an empty pile: a card laid from the waste counts as one to cover another only
        // when it can be covered in turn, and here it can.
        {"two waste cards in a row, for a card to come onto the second",
         {"", "#QS #TD #KC #QD #JC #QH #KD JD", "", "", "", "", ""}, {10, 9, 11, 11}, "KH", "KS QC", 1, false, true},
        {"the same with the lose check", {"", "#QS #TD #KC #QD #JC #QH #KD JD", "", "", "", "", ""}, {10, 9, 11, 11}, "KH",
         "KS QC", 1, true, true},
        // The queen of hearts goes up at once (it can come back onto the king of clubs at
        // any time), but the jack of spades can leave the ten only onto her: she must come
        // back down to take it.
        {"a card put up because it can come back must come back to hold another",
         {"KC QH", "#KD #QD #TS JS", "", "", "", "", ""}, {12, 11, 11, 9}, "KH QS KS", "", 3, false, true},
        {"the same in one-card turns", {"KC QH", "#KD #QD #TS JS", "", "", "", "", ""}, {12, 11, 11, 9}, "KH QS KS", "",
         1, false, true},
        // The eight of hearts goes up from the nine of spades by itself (it can come back
        // onto the nine), and then the nine of hearts in the waste could follow; it must
        // not by itself: the eight must come back to take the seven of spades, which frees
        // the six under it (the other red eight lies face down under the seven), and with
        // the nine of hearts up the eight comes down only after it, which has nowhere to go.
        {"a waste card that could go up buries the card under it on its foundation",
         {"KH QS JD TS 9D 8S", "KS QD JS", "KC", "", "QH", "TH 9S 8H", "#TD #8D #TC #6S 7S"}, {9, 7, 7, 5}, "",
         "JC QC 9H JH KD", 1, false, true},
        // Under the lose check the jack of hearts that could go up is the move the game sees
        // once the king of clubs leaves the waste: put up early, the game would end there.
        {"a card that could go up keeps the game alive once the talon is empty",
         {"#QC #QH #KH QS", "", "", "", "", "", "#KS #TS #KD #JS JH"}, {11, 12, 10, 9}, "", "KC", 1, true, true},
    };
    for (const Position& c : cases) {
        solver::Table t;
        t.drawCount = c.draw;
        for (size_t p = 0; p < c.piles.size() && p < solver::kPiles; ++p)
            if (!c.piles[p].empty()) t.tableau[p] = testing_tables::PileOf(c.piles[p]);
        t.foundation = c.foundation;
        t.stock = testing_tables::CardsOf(c.stock);
        t.waste = testing_tables::CardsOf(c.waste);
        ASSERT_EQ(solver::CheckTable(t), "") << c.what;
        bool exhausted = false;
        ASSERT_EQ(reference::WinnableByExhaustiveSearch(t, c.gameEndsWhenNoMoveSeen, 2000000, exhausted), c.winnable) << c.what;
        ASSERT_FALSE(exhausted) << c.what;
        solver::Limits limits;
        limits.gameEndsWhenNoMoveSeen = c.gameEndsWhenNoMoveSeen;
        const solver::Result r = solver::Solve(t, limits);
        EXPECT_EQ(r.verdict, c.winnable ? Verdict::Winnable : Verdict::NotWinnable) << c.what;
        if (r.verdict == Verdict::Winnable) {
            EXPECT_EQ(reference::CheckSolution(t, r.moves, c.gameEndsWhenNoMoveSeen), "") << c.what;
        }
    }
}

}  // namespace
