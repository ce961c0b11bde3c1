#pragma once
// The order in which the deck is built into the pool, and so the order the shuffle starts
// from: clubs, hearts, diamonds, spades, each from the ace to the king.

#include "core/enums.h"

namespace deck {

constexpr int kSuitsInOrder = 4;
constexpr int kRanksPerSuit = 13;

constexpr int Index(Enums::CardType suit, int rank) {
    return (static_cast<int>(suit) - 1) * kRanksPerSuit + rank - 1;
}
constexpr Enums::CardType SuitAt(int index) { return static_cast<Enums::CardType>(index / kRanksPerSuit + 1); }
constexpr int RankAt(int index) { return index % kRanksPerSuit + 1; }

}  // namespace deck
