#include "solver/stuck_cards.h"

#include <algorithm>

namespace solver::detail {

namespace {

// The cards not yet shown to be ever free to move; the sets only shrink.
struct Stuck {
    bool card[kCards] = {};  // face down and not yet turned, or in the talon and not yet out
    int top[kPiles] = {};    // each pile's top face-down card still stuck, or -1
    uint32_t talonOut = 0;  // the talon cards shown to be free to leave, one bit each

    bool SomePileClears(int except) const {
        for (int q = 0; q < kPiles; ++q)
            if (q != except && top[q] < 0) return true;
        return false;
    }
};

// Card c, lying on a face-down card of pile p (or in the talon, p = -1), may ever go
// somewhere: onto a card, into an empty pile, or up.
bool CanGo(const Stuck& k, int p, Card c) {
    const int rank = RankOf(c), suit = SuitOf(c);
    if (rank == kKing) {
        if (k.SomePileClears(p)) return true;
    } else {
        for (int t = 0; t < kSuits; ++t)
            if (IsRed(MakeCard(t, 1)) != IsRed(c) && !k.card[MakeCard(t, rank + 1)]) return true;
    }
    // Neither face-down nor talon cards are on a foundation, so the cards up need no look.
    for (int r = 1; r < rank; ++r)
        if (k.card[MakeCard(suit, r)]) return false;
    return true;
}

}  // namespace

bool TalonCardCanShow(const State& s, int drawCount, int i, int outBefore, int outJustAfter) {
    if (drawCount == 1 || outJustAfter == s.talonLen - 1 - i) return true;  // every card, or the last one
    // A pass from position q shows it, once k cards before it have left, when it lies j
    // below a card the pass turns up and the j cards between are taken off the waste:
    // i - k + j + 1 - q is a multiple of the draw. Those j are the cards right after it
    // (any of them that left earlier only bring the card turned up closer). A fresh pass
    // starts at 0, this one at pos.
    // Only k - j counts, from -j to k: once it can take as many values as the draw, some
    // value fits.
    const int most = std::min(outBefore, drawCount - 1), fewest = -std::min(outJustAfter, drawCount - 1);
    if (most - fewest + 1 >= drawCount) return true;
    const int fresh = (i + 1) % drawCount, fromPos = (i + 1 - s.pos + drawCount * kMaxTalon) % drawCount;
    for (int d = fewest; d <= most; ++d) {
        const int shift = (d % drawCount + drawCount) % drawCount;
        if (shift == fresh || shift == fromPos) return true;
    }
    return false;
}

bool SomeCardIsStuck(const State& s, int drawCount) {
    Stuck k;
    int left = 0;
    for (int p = 0; p < kPiles; ++p) {
        k.top[p] = s.down[p] - 1;
        for (int i = 0; i < s.down[p]; ++i) k.card[s.pile[p][i]] = true;
        left += s.down[p];
    }
    for (int i = 0; i < s.talonLen; ++i) k.card[s.talon[i]] = true;
    left += s.talonLen;
    for (bool moved = true; moved && left > 0;) {
        moved = false;
        for (int p = 0; p < kPiles; ++p) {
            while (k.top[p] >= 0 && CanGo(k, p, s.pile[p][k.top[p] + 1])) {
                k.card[s.pile[p][k.top[p]]] = false;
                --k.top[p];
                --left;
                moved = true;
            }
        }
        for (int i = 0; i < s.talonLen; ++i) {
            if (k.talonOut >> i & 1u) continue;
            const Card c = s.talon[i];
            if (!TalonCardCanShow(s, drawCount, i, OutBefore(k.talonOut, i), OutJustAfter(k.talonOut, i)) || !CanGo(k, -1, c))
                continue;
            k.talonOut |= 1u << i;
            k.card[c] = false;
            --left;
            moved = true;
        }
    }
    return left > 0;
}

}  // namespace solver::detail
