#include "solver/random_tables.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <vector>

namespace testing_tables {

namespace {
int Below(std::mt19937& random, int n) { return n <= 0 ? 0 : static_cast<int>(random() % static_cast<uint32_t>(n)); }
bool Fits(solver::Card upper, solver::Card lower) {
    return solver::RankOf(upper) + 1 == solver::RankOf(lower) && solver::IsRed(upper) != solver::IsRed(lower);
}
}  // namespace

solver::Table ShuffledDeal(uint32_t seed, int drawCount) {
    std::mt19937 random(seed);
    std::vector<solver::Card> deck(solver::kCards);
    std::iota(deck.begin(), deck.end(), 0);
    std::shuffle(deck.begin(), deck.end(), random);
    solver::Table t;
    t.drawCount = drawCount;
    size_t next = 0;
    for (int pass = 0; pass < solver::kPiles; ++pass)
        for (int pile = pass; pile < solver::kPiles; ++pile) t.tableau[pile].cards.push_back(deck[next++]);
    for (int pile = 0; pile < solver::kPiles; ++pile) t.tableau[pile].faceDown = pile;
    t.stock.assign(deck.begin() + static_cast<long>(next), deck.end());
    return t;
}

solver::Table SmallTable(std::mt19937& random, int left, int drawCount) {
    solver::Table t;
    t.drawCount = drawCount;
    // Take cards off the foundations' tops one at a time, from random suits.
    std::array<int, solver::kSuits> heights{13, 13, 13, 13};
    std::vector<solver::Card> loose;
    while (static_cast<int>(loose.size()) < left) {
        const int s = Below(random, solver::kSuits);
        if (heights[s] == 0) continue;
        loose.push_back(solver::MakeCard(s, heights[s]--));
    }
    for (int s = 0; s < solver::kSuits; ++s) t.foundation[s] = heights[s];
    std::shuffle(loose.begin(), loose.end(), random);

    // Often a short talon: a long one makes nearly every table winnable.
    const int talon = Below(random, std::min(left, 7) + 1) / (Below(random, 2) + 1);
    for (int i = 0; i < talon; ++i) {
        (Below(random, 2) ? t.stock : t.waste).push_back(loose.back());
        loose.pop_back();
    }
    // The rest onto a few piles (the others stay empty): sometimes onto a card it fits,
    // face up; else anywhere among them. Few piles in use leave the cards in each other's way.
    const int used = 1 + Below(random, 3);
    std::array<int, solver::kPiles> order{0, 1, 2, 3, 4, 5, 6};
    std::shuffle(order.begin(), order.end(), random);
    for (solver::Card c : loose) {
        std::vector<int> fitting;
        for (int i = 0; i < used; ++i)
            if (!t.tableau[order[i]].cards.empty() && Fits(c, t.tableau[order[i]].cards.back())) fitting.push_back(order[i]);
        const int p = !fitting.empty() && Below(random, 3) == 0 ? fitting[Below(random, static_cast<int>(fitting.size()))]
                                                                : order[Below(random, used)];
        t.tableau[p].cards.push_back(c);
    }
    // Face down below the run at the top, and maybe part of that run too.
    for (solver::Pile& pile : t.tableau) {
        const int n = static_cast<int>(pile.cards.size());
        if (n == 0) continue;
        int runStart = n - 1;
        while (runStart > 0 && Fits(pile.cards[runStart], pile.cards[runStart - 1])) --runStart;
        pile.faceDown = Below(random, 4) ? n - 1 : runStart + Below(random, n - runStart);
    }
    return t;
}

}  // namespace testing_tables
