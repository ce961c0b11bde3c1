#include "solver/hidden_cards.h"

namespace solver::detail {

namespace {

// The face-down cards not yet shown to be ever turned; it only shrinks.
struct StillDown {
    bool card[kCards] = {};
    int top[kPiles] = {};  // each pile's top face-down card still in the set, or -1

    bool AnotherPileClears(int p) const {
        for (int q = 0; q < kPiles; ++q)
            if (q != p && top[q] < 0) return true;
        return false;
    }
};

// Card c, lying on a face-down card of pile p, may ever leave it.
bool CanLeave(const StillDown& d, int p, Card c) {
    const int rank = RankOf(c), suit = SuitOf(c);
    if (rank == kKing) {
        if (d.AnotherPileClears(p)) return true;
    } else {
        for (int t = 0; t < kSuits; ++t)
            if (IsRed(MakeCard(t, 1)) != IsRed(c) && !d.card[MakeCard(t, rank + 1)]) return true;
    }
    // A face-down card is never on a foundation, so the cards up already need no look.
    for (int r = 1; r < rank; ++r)
        if (d.card[MakeCard(suit, r)]) return false;
    return true;
}

}  // namespace

bool SomeFaceDownCardStaysDown(const State& s) {
    StillDown d;
    int left = 0;
    for (int p = 0; p < kPiles; ++p) {
        d.top[p] = s.down[p] - 1;
        for (int i = 0; i < s.down[p]; ++i) d.card[s.pile[p][i]] = true;
        left += s.down[p];
    }
    for (bool turned = true; turned && left > 0;) {
        turned = false;
        for (int p = 0; p < kPiles; ++p) {
            while (d.top[p] >= 0 && CanLeave(d, p, s.pile[p][d.top[p] + 1])) {
                d.card[s.pile[p][d.top[p]]] = false;
                --d.top[p];
                --left;
                turned = true;
            }
        }
    }
    return left > 0;
}

}  // namespace solver::detail
