#include "solver/table_key.h"

namespace solver::detail {

namespace {

// Piles without face-down cards are interchangeable, so a table's key does not depend on
// their order: the piles' shares are added up, and such a pile's share does not depend on
// where it lies.
uint64_t PileKey(const State& s, int p) {
    if (s.len[p] == 0) return 0;
    uint64_t k = s.down[p] ? (static_cast<uint64_t>(p + 1) << 56) ^ (static_cast<uint64_t>(s.down[p]) << 48) : 0x5bd1e995ULL;
    for (int i = s.down[p]; i < s.len[p]; ++i) k = (k ^ s.pile[p][i]) * 0x100000001b3ULL;
    return Mix(k);
}

uint32_t TalonMask(const State& s, const uint8_t* talonIndex) {
    uint32_t talon = 0;
    for (int i = 0; i < s.talonLen; ++i) talon |= uint32_t{1} << talonIndex[s.talon[i]];
    return talon;
}

}  // namespace

KeyParts KeyPartsOf(const State& s, const uint8_t* talonIndex) {
    KeyParts parts;
    for (int p = 0; p < kPiles; ++p) parts.pile[p] = PileKey(s, p);
    parts.talon = TalonMask(s, talonIndex);
    return parts;
}

// A pile changes only at its top: a move takes cards off a pile or lays cards on it, and
// the safe cards after it only take cards off. So a pile whose length and face-down count
// are those of the parent holds the parent's cards. The talon only loses cards.
KeyParts KeyPartsAfter(const State& parent, const KeyParts& before, const State& s, const uint8_t* talonIndex) {
    KeyParts parts = before;
    for (int p = 0; p < kPiles; ++p)
        if (s.len[p] != parent.len[p] || s.down[p] != parent.down[p]) parts.pile[p] = PileKey(s, p);
    if (s.talonLen != parent.talonLen) parts.talon = TalonMask(s, talonIndex);
    return parts;
}

uint64_t TableKey(const State& s, const KeyParts& parts, const Rules& rules) {
    uint64_t h = 0;
    for (int p = 0; p < kPiles; ++p) h += parts.pile[p];
    const uint64_t found = s.found[0] | s.found[1] << 4 | s.found[2] << 8 | s.found[3] << 12;
    // Passes are free and endless, so every position a fresh pass stops at (0, d, 2d, ...,
    // the end) reaches the same waste tops: those tables are one. Only a position off that
    // grid, left by playing a waste card, reaches tops of its own. When the turn that
    // empties the stock would end the game, no pass comes round again.
    const bool onGrid = s.pos % rules.drawCount == 0 || s.pos == s.talonLen;
    const bool positionCounts = !onGrid || (rules.gameEndsWhenNoMoveSeen && GameSeesNoMove(s, rules.drawCount));
    const uint64_t pos = positionCounts ? s.pos : 31;
    return h ^ Mix(found | uint64_t{parts.talon} << 16 | pos << 42 | uint64_t{1} << 63);
}

}  // namespace solver::detail
