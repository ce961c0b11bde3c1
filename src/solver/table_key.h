#pragma once
// The key a table is kept under among the tables seen: 64 bits, the same for tables the
// search counts as one. A key is made in parts, kept with each table on the search's stack,
// so that a child's key is made from its parent's: only the piles a move changed, and the
// talon when a card left it, are looked at again.

#include <cstdint>

#include "solver/moves.h"
#include "solver/state.h"

namespace solver::detail {

// A 64-bit mixer: every bit of the result depends on every bit of x.
inline uint64_t Mix(uint64_t x) {
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    x ^= x >> 31;
    return x;
}

struct KeyParts {
    uint64_t pile[kPiles];  // each pile's share of the key (0 for an empty pile)
    uint32_t talon = 0;     // the cards still in the talon, one bit each by their place in the root's

    bool operator==(const KeyParts&) const = default;
};

// talonIndex: where each card lay in the talon of the table the search started from (the
// talon only loses cards, so those places tell its cards apart).
KeyParts KeyPartsOf(const State& s, const uint8_t* talonIndex);
// The parts after one move and the safe cards after it, from the parent's.
KeyParts KeyPartsAfter(const State& parent, const KeyParts& before, const State& s, const uint8_t* talonIndex);
uint64_t TableKey(const State& s, const KeyParts& parts, const Rules& rules);

}  // namespace solver::detail
