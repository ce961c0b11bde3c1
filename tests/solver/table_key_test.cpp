// The key of a table: made from the parent's after a move it must equal the key made
// afresh, and tables the search counts as one share it while others do not.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "solver/moves.h"
#include "solver/random_tables.h"
#include "solver/table_key.h"

namespace {

using namespace solver::detail;

struct Keys {
    uint8_t talonIndex[solver::kCards]{};
    explicit Keys(const State& root) {
        for (int i = 0; i < root.talonLen; ++i) talonIndex[root.talon[i]] = static_cast<uint8_t>(i);
    }
};

// Walks random lines of play; at every table each move's key made from the parent's parts
// must be the key made from the whole child.
void CheckLines(const solver::Table& table, bool gameEndsWhenNoMoveSeen, std::mt19937& random, int& checked) {
    Rules rules;
    rules.drawCount = table.drawCount;
    rules.gameEndsWhenNoMoveSeen = gameEndsWhenNoMoveSeen;
    State s = StateOfTable(table);
    const Keys keys(s);
    if (!PlaySafeCards(s, rules, nullptr)) return;
    KeyParts parts = KeyPartsOf(s, keys.talonIndex);
    SearchMove moves[kMaxMovesPerTable];
    for (int depth = 0; depth < 60 && !IsWon(s); ++depth) {
        const int n = GenerateMoves(s, rules, moves);
        if (n == 0) return;
        for (int i = 0; i < n; ++i) {
            State child = s;
            if (!Apply(child, moves[i], rules, nullptr)) continue;
            const KeyParts after = KeyPartsAfter(s, parts, child, keys.talonIndex);
            ASSERT_EQ(after, KeyPartsOf(child, keys.talonIndex)) << "move " << i << " at depth " << depth;
            ASSERT_EQ(TableKey(child, after, rules), TableKey(child, KeyPartsOf(child, keys.talonIndex), rules));
            ++checked;
        }
        const SearchMove pick = moves[random() % static_cast<uint32_t>(n)];
        State next = s;
        if (!Apply(next, pick, rules, nullptr)) return;
        parts = KeyPartsAfter(s, parts, next, keys.talonIndex);
        s = next;
    }
}

TEST(TableKey, MadeFromTheParentsEqualsMadeAfresh) {
    std::mt19937 random(77);
    int checked = 0;
    for (int draw : {1, 3}) {
        for (bool lossCheck : {false, true}) {
            for (uint32_t seed = 1; seed <= 40; ++seed) {
                CheckLines(testing_tables::ShuffledDeal(seed, draw), lossCheck, random, checked);
                CheckLines(testing_tables::SmallTable(random, 8 + static_cast<int>(seed % 20), draw), lossCheck, random, checked);
            }
        }
    }
    EXPECT_GT(checked, 5000);
}

// Clubs up to the jack, diamonds and hearts to the ten, the spade ace up; the spades 2 to 8
// in the stock; the rest on the piles, four of them without face-down cards.
solver::Table Layout() {
    using solver::MakeCard;
    solver::Table t;
    t.drawCount = 3;
    t.foundation = {11, 10, 10, 1};
    for (int r = 2; r <= 8; ++r) t.stock.push_back(MakeCard(solver::Spades, r));
    t.tableau[0].cards = {MakeCard(solver::Spades, 13), MakeCard(solver::Hearts, 12)};
    t.tableau[1].cards = {MakeCard(solver::Hearts, 13)};
    t.tableau[2] = {{MakeCard(solver::Clubs, 13), MakeCard(solver::Diamonds, 12)}, 1};
    t.tableau[3] = {{MakeCard(solver::Diamonds, 13), MakeCard(solver::Clubs, 12)}, 1};
    t.tableau[4] = {{MakeCard(solver::Spades, 12), MakeCard(solver::Spades, 11), MakeCard(solver::Spades, 10),
                     MakeCard(solver::Spades, 9)},
                    3};
    t.tableau[5].cards = {MakeCard(solver::Hearts, 11)};
    t.tableau[6].cards = {MakeCard(solver::Diamonds, 11)};
    return t;
}

uint64_t KeyOf(const solver::Table& t, int pos = -1) {
    Rules rules;
    rules.drawCount = t.drawCount;
    rules.gameEndsWhenNoMoveSeen = false;
    State s = StateOfTable(t);
    const Keys keys(s);
    if (pos >= 0) s.pos = static_cast<uint8_t>(pos);
    return TableKey(s, KeyPartsOf(s, keys.talonIndex), rules);
}

TEST(TableKey, CountsAsOneOnlyTablesThatPlayAlike) {
    const solver::Table t = Layout();
    ASSERT_EQ(solver::CheckTable(t), "");
    // Piles without face-down cards may lie in any order.
    solver::Table swapped = t;
    std::swap(swapped.tableau[0], swapped.tableau[1]);
    std::swap(swapped.tableau[5], swapped.tableau[6]);
    EXPECT_EQ(KeyOf(swapped), KeyOf(t));
    // Piles with face-down cards may not: what lies under their cards differs.
    solver::Table hidden = t;
    std::swap(hidden.tableau[2], hidden.tableau[3]);
    EXPECT_NE(KeyOf(hidden), KeyOf(t));
    // The positions a fresh pass stops at are one table (three a turn, seven cards:
    // 0, 3, 6 and the end); one off that grid is a table of its own.
    EXPECT_EQ(KeyOf(t, 3), KeyOf(t, 0));
    EXPECT_EQ(KeyOf(t, 6), KeyOf(t, 0));
    EXPECT_EQ(KeyOf(t, 7), KeyOf(t, 0));
    EXPECT_NE(KeyOf(t, 2), KeyOf(t, 0));
    EXPECT_NE(KeyOf(t, 4), KeyOf(t, 2));
    // A card up on its foundation is not the same table as that card on a pile.
    solver::Table up = t;
    up.tableau[6].cards.clear();
    up.foundation[solver::Diamonds] = 11;
    EXPECT_NE(KeyOf(up), KeyOf(t));
}

}  // namespace
