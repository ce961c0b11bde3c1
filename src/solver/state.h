#pragma once
// The search's own table: fixed arrays, copied whole from one step to the next.
//
// The stock and the waste are one list, the talon, in the order a pass turns its cards:
// the waste is talon[0, pos) with its top at pos - 1, the stock talon[pos, n) with the
// next card to turn at pos. Turning k cards moves pos up by k; turning the waste over sets
// pos to 0 (the next pass turns the cards in the same order); playing the waste's top
// card takes talon[pos - 1] out.

#include <algorithm>
#include <cstdint>

#include "solver/table.h"

namespace solver::detail {

constexpr int kMaxPileCards = 32;
constexpr int kMaxTalon = 24;

struct State {
    Card pile[kPiles][kMaxPileCards];
    uint8_t len[kPiles];
    uint8_t down[kPiles];  // face-down cards at the bottom of each pile
    uint8_t found[kSuits];  // cards on each suit's foundation
    Card talon[kMaxTalon];
    uint8_t talonLen;
    uint8_t pos;

    Card Top(int p) const { return pile[p][len[p] - 1]; }
    bool StockEmpty() const { return pos == talonLen; }
};

// The search's form of a table CheckTable accepted.
inline State StateOfTable(const Table& t) {
    State s{};
    for (int p = 0; p < kPiles; ++p) {
        const Pile& pile = t.tableau[p];
        s.len[p] = static_cast<uint8_t>(pile.cards.size());
        s.down[p] = static_cast<uint8_t>(pile.faceDown);
        std::copy(pile.cards.begin(), pile.cards.end(), s.pile[p]);
    }
    for (int f = 0; f < kSuits; ++f) s.found[f] = static_cast<uint8_t>(t.foundation[f]);
    // The talon in the order of a pass: the waste from the bottom, then the stock from the
    // top down.
    int n = 0;
    for (Card c : t.waste) s.talon[n++] = c;
    s.pos = static_cast<uint8_t>(n);
    for (auto it = t.stock.rbegin(); it != t.stock.rend(); ++it) s.talon[n++] = *it;
    s.talonLen = static_cast<uint8_t>(n);
    return s;
}

inline bool OppositeColours(Card a, Card b) { return IsRed(a) != IsRed(b); }
// Card c may be laid on pile p: on a face-up card one higher of the other colour, or a king
// on an empty pile.
inline bool TableauTakes(const State& s, int p, Card c) {
    if (s.len[p] == 0) return RankOf(c) == kKing;
    const Card top = s.Top(p);
    return s.down[p] < s.len[p] && RankOf(top) == RankOf(c) + 1 && OppositeColours(top, c);
}
inline bool FoundationTakes(const State& s, Card c) { return s.found[SuitOf(c)] + 1 == RankOf(c); }

}  // namespace solver::detail
