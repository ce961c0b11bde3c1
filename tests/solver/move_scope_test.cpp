// A scope lets the search make only the moves a table followed by some moves may take, so
// the moves made within it must be the table's own moves, in their order, and must hold
// every one of them the scope names: checked at every table of random lines of play, in
// both modes, under both rule sets and with the three-card reach.

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "solver/moves.h"
#include "solver/random_tables.h"
#include "solver/talon_turns.h"

namespace {

using namespace solver::detail;

bool SameMove(const SearchMove& a, const SearchMove& b) {
    return a.kind == b.kind && a.from == b.from && a.to == b.to && a.at == b.at && a.taps == b.taps;
}

// The moves of the table the scope asks for.
bool InScope(const SearchMove& m, const MoveScope& scope) {
    switch (m.kind) {
        case Step::TableauToFoundation:
        case Step::TalonToFoundation: return scope.toFoundation;
        case Step::FoundationToTableau: return scope.broughtDownAnywhere || scope.onto < 0 || m.to == scope.onto;
        case Step::TableauToTableau: return scope.onto < 0 || m.to == scope.onto;
        case Step::TalonToTableau: return scope.laidAnywhere || scope.onto < 0 || m.to == scope.onto;
    }
    return false;
}

void CheckScopes(const State& s, const Rules& rules, int& checked) {
    SearchMove all[kMaxMovesPerTable], some[kMaxMovesPerTable];
    for (bool settled : {false, true}) {
        const int n = GenerateMoves(s, rules, all, settled);
        for (int onto = -1; onto <= solver::kPiles; ++onto) {
            for (int flags = 0; flags < 8; ++flags) {
                MoveScope scope;
                scope.onto = onto;
                scope.toFoundation = (flags & 1) != 0;
                scope.laidAnywhere = (flags & 2) != 0;
                scope.broughtDownAnywhere = (flags & 4) != 0;
                const int k = GenerateMoves(s, rules, some, settled, scope);
                // The scoped moves are the table's own, in the same order...
                int j = 0;
                for (int i = 0; i < k; ++i) {
                    while (j < n && !SameMove(all[j], some[i])) ++j;
                    ASSERT_LT(j, n) << "a move the table does not offer, onto " << onto << ", flags " << flags;
                    ++j;
                }
                // ... and hold every one the scope asks for.
                for (int i = 0; i < n; ++i) {
                    if (!InScope(all[i], scope)) continue;
                    bool found = false;
                    for (int x = 0; x < k && !found; ++x) found = SameMove(all[i], some[x]);
                    ASSERT_TRUE(found) << "move " << i << " left out, onto " << onto << ", flags " << flags;
                }
                ++checked;
            }
        }
    }
}

void WalkLines(const solver::Table& table, const Rules& rules, std::mt19937& random, int& checked) {
    State s = StateOfTable(table);
    if (!PlaySafeCards(s, rules, nullptr)) return;
    SearchMove moves[kMaxMovesPerTable];
    for (int depth = 0; depth < 50 && !IsWon(s); ++depth) {
        CheckScopes(s, rules, checked);
        if (::testing::Test::HasFatalFailure()) return;
        const int n = GenerateMoves(s, rules, moves);
        if (n == 0) return;
        State next = s;
        if (!Apply(next, moves[random() % static_cast<uint32_t>(n)], rules, nullptr)) return;
        s = next;
    }
}

TEST(MoveScope, MakesOnlyTheTablesMovesAndEveryOneItAsksFor) {
    std::mt19937 random(2412);
    int checked = 0;
    for (int draw : {1, 3}) {
        for (bool lossCheck : {false, true}) {
            for (uint32_t seed = 1; seed <= 12; ++seed) {
                const solver::Table deal = testing_tables::ShuffledDeal(seed, draw);
                Rules rules;
                rules.drawCount = draw;
                rules.gameEndsWhenNoMoveSeen = lossCheck;
                WalkLines(deal, rules, random, checked);
                if (HasFatalFailure()) return;
                if (draw == 1 && !lossCheck) {
                    // One card a turn standing in for three.
                    ThreeCardReach reach;
                    reach.Reset(StateOfTable(deal));
                    rules.threeCardReach = &reach;
                    WalkLines(deal, rules, random, checked);
                    if (HasFatalFailure()) return;
                }
            }
        }
    }
    EXPECT_GT(checked, 10000);
}

}  // namespace
