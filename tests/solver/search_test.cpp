// The solver against a plain model of the rules: every win it finds is played move by move
// there, and on small tables its every answer is compared with a search of every line of
// play.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <random>

#include "solver/random_tables.h"
#include "solver/reference_game.h"
#include "solver/search.h"

namespace {

using solver::Verdict;

int EnvCount(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && std::atoi(v) > 0 ? std::atoi(v) : fallback;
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
    std::mt19937 random(1234u + static_cast<uint32_t>(mode.draw) * 7u + (mode.gameEndsWhenNoMoveSeen ? 1u : 0u));
    const int tables = EnvCount("QUORVANE_SOLVER_SMALL_TABLES", 80);
    int winnable = 0, compared = 0;
    for (int i = 0; i < tables; ++i) {
        const int left = 4 + static_cast<int>(random() % 7);
        const solver::Table table = testing_tables::SmallTable(random, left, mode.draw);
        ASSERT_EQ(solver::CheckTable(table), "") << "table " << i;
        bool exhausted = false;
        const bool expected = reference::WinnableByExhaustiveSearch(table, mode.gameEndsWhenNoMoveSeen, 200000, exhausted);
        if (exhausted) continue;
        ++compared;
        const solver::Result& r = search.Run(table);
        ASSERT_NE(r.verdict, Verdict::TooCloseToCall) << "table " << i;
        ASSERT_EQ(r.verdict == Verdict::Winnable, expected) << "table " << i << " with " << left << " cards left";
        if (expected) {
            ++winnable;
            EXPECT_EQ(reference::CheckSolution(table, r.moves, mode.gameEndsWhenNoMoveSeen), "") << "table " << i;
        }
    }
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
    for (int draw : {1, 3}) {
        solver::Limits limits;
        limits.maxStates = 200000;  // the wins are what is checked here
        solver::Search search(limits);
        int won = 0;
        const int deals = EnvCount("QUORVANE_SOLVER_DEALS", 60);
        for (int seed = 1; seed <= deals; ++seed) {
            const solver::Table deal = testing_tables::ShuffledDeal(static_cast<uint32_t>(seed), draw);
            const solver::Result& r = search.Run(deal);
            ASSERT_NE(r.verdict, Verdict::InvalidTable);
            if (r.verdict != Verdict::Winnable) continue;
            ++won;
            ASSERT_EQ(reference::CheckSolution(deal, r.moves), "") << "deal " << seed << ", draw " << draw;
        }
        EXPECT_GT(won, deals / 3) << "draw " << draw;
    }
}

TEST(Search, InSlicesGivesTheSameAnswerAndMoves) {
    const solver::Table deal = testing_tables::ShuffledDeal(77, 3);
    const solver::Result whole = solver::Solve(deal);
    solver::Search search;
    search.Start(deal);
    int slices = 0;
    while (!search.Continue(50)) ++slices;
    EXPECT_GT(slices, 0);
    EXPECT_EQ(search.Outcome().verdict, whole.verdict);
    ASSERT_EQ(search.Outcome().moves.size(), whole.moves.size());
    for (size_t i = 0; i < whole.moves.size(); ++i) EXPECT_EQ(solver::MoveText(search.Outcome().moves[i]), solver::MoveText(whole.moves[i]));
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

}  // namespace
