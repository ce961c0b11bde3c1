#include "solver/talon_turns.h"

#include <algorithm>

namespace solver::detail {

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

void ThreeCardReach::Reset(const State& first) {
    first_ = first;
    for (int i = 0; i < first.talonLen; ++i) at_[first.talon[i]] = static_cast<uint8_t>(i);
}

bool ThreeCardReach::CanTakeOnceOut(const State& s, int i, int outBefore, int outJustAfter) const {
    const int at = at_[s.talon[i]];
    const int staying = i + outJustAfter + 1;  // the first card after it that stays
    const int next = staying < s.talonLen ? at_[s.talon[staying]] : first_.talonLen;
    return TalonCardCanShow(first_, 3, at, at - i + outBefore, next - at - 1);
}

}  // namespace solver::detail
