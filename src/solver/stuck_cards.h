#pragma once
// A quick proof that a table cannot be won: a card that no order of play can ever move
// where a win needs it to go. A win turns every face-down card and empties the talon.
//
// The card lying on a face-down card is always the same one (nothing can be laid there
// while it stays), so that card must leave. A card leaves onto a card one higher of the
// other colour, which must then lie face up on the tableau (not face down, not in the
// talon); to its foundation, every lower card of its suit up, none of them face down or in
// the talon then; or, a king, into an empty pile, which then holds no face-down card. A
// talon card must also come to the top of the waste: with three cards a turn a pass shows
// every third one, each card taken out before it moves it down one place, and each card
// taken off the waste above it shows the one under: a card no pass turns up needs the
// card right above it out of the talon first.
//
// Taking every other card as free to go wherever it is wanted gives the cards that could
// ever move, in any order; a table with a face-down card or a talon card outside them is
// lost.
//
// The search runs only the stronger proof of blocked_cards.h, which finds every loss this
// one finds (the tests hold it to that) and shares its check of the talon.

#include <bit>
#include <cstdint>

#include "solver/state.h"

namespace solver::detail {

// True when some face-down card can never be turned or some talon card can never leave the
// talon, whatever is played.
bool SomeCardIsStuck(const State& s, int drawCount);

// Talon card i may ever come to the top of the waste, given how many cards before it may
// leave the talon first and how many of those right after it (talon[i + 1], talon[i + 2],
// ..., with none between them staying).
bool TalonCardCanShow(const State& s, int drawCount, int i, int outBefore, int outJustAfter);

// The talon cards out, one bit each (bit i: talon[i]): how many before card i, and how
// many right after it in a row.
inline int OutBefore(uint32_t talonOut, int i) {
    // Counted here: a build for any x86-64 has no instruction for it, and std::popcount
    // becomes a call into the compiler's library, on one of the search's hottest paths.
    uint32_t x = talonOut & ((1u << i) - 1);
    x -= x >> 1 & 0x55555555u;
    x = (x & 0x33333333u) + (x >> 2 & 0x33333333u);
    x = (x + (x >> 4)) & 0x0f0f0f0fu;
    return static_cast<int>(x * 0x01010101u >> 24);
}
inline int OutJustAfter(uint32_t talonOut, int i) { return std::countr_one(talonOut >> (i + 1)); }

}  // namespace solver::detail
