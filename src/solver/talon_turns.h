#pragma once
// Which talon cards turns of the stock can ever bring to the top of the waste: with three
// cards a turn a pass shows every third one, each card taken out before it moves it down
// one place, and each card taken off the waste above it shows the one under, so a card no
// pass turns up needs the card right above it out of the talon first. The proof of blocked
// cards (blocked_cards.h) asks it of every talon card.

#include <bit>
#include <cstdint>

#include "solver/state.h"

namespace solver::detail {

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

// Turns of three made looser, for a search with one card a turn that stands in for them: a
// talon card may be taken whenever turns of three could ever show it, counting the cards
// taken out since the search's first table among those before it and right after it. Every
// line of play with three cards a turn is one here, so a table lost here is lost there;
// and there is no stock position to follow, only the cards left.
class ThreeCardReach {
public:
    void Reset(const State& first);
    // Talon card i of s may be taken.
    bool CanTake(const State& s, int i) const { return CanTakeOnceOut(s, i, 0, 0); }
    // Talon card i of s may be taken once outBefore more of the cards before it in s's talon
    // have left, and outJustAfter of those right after it (none between them staying).
    bool CanTakeOnceOut(const State& s, int i, int outBefore, int outJustAfter) const;

private:
    State first_{};
    uint8_t at_[kCards]{};  // where each card lay in the first table's talon
};

}  // namespace solver::detail
