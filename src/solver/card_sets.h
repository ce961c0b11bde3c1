#pragma once
// Sets of cards as 64-bit masks (bit c: card c), and the two questions the quick proofs of
// a loss ask of whole sets at once.

#include <bit>
#include <cstdint>

#include "solver/table.h"

namespace solver::detail {

using CardSet = uint64_t;
constexpr CardSet Bit(Card c) { return CardSet{1} << c; }
constexpr CardSet kSuitRanks = (CardSet{1} << kRanks) - 1;  // one suit's cards, by rank
constexpr CardSet SuitCards(CardSet set, int suit) { return set >> (suit * kRanks) & kSuitRanks; }
constexpr CardSet InSuit(CardSet ranks, int suit) { return ranks << (suit * kRanks); }
constexpr CardSet kKings = Bit(MakeCard(Clubs, kKing)) | Bit(MakeCard(Diamonds, kKing)) |
                           Bit(MakeCard(Hearts, kKing)) | Bit(MakeCard(Spades, kKing));

// The cards that may be laid on some card of the set: those one lower of the other colour.
inline CardSet LayableOn(CardSet on) {
    const CardSet red = SuitCards(on, Diamonds) | SuitCards(on, Hearts);
    const CardSet black = SuitCards(on, Clubs) | SuitCards(on, Spades);
    return InSuit(red >> 1, Clubs) | InSuit(red >> 1, Spades) | InSuit(black >> 1, Diamonds) | InSuit(black >> 1, Hearts);
}

// The cards whose lower cards of their suit are all in the set.
inline CardSet WithLowerCardsIn(CardSet set) {
    CardSet cards = 0;
    for (int t = 0; t < kSuits; ++t) {
        const int run = std::countr_one(SuitCards(set, t));
        cards |= InSuit(run >= kRanks - 1 ? kSuitRanks : (CardSet{2} << run) - 1, t);
    }
    return cards;
}

}  // namespace solver::detail
