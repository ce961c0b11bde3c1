#pragma once
// The one door between the game and the solver: the game's table, or the deal of a seed,
// in the solver's form, and the solver's cards back as the game's.

#include <cstdint>

#include "core/enums.h"
#include "solver/table.h"

class CardBehaviour;

namespace solving {

solver::Card SolverCard(Enums::CardType suit, int rank);
// The card's face; false for a card without data.
bool SolverCardOf(const CardBehaviour* card, solver::Card& out);
Enums::CardType GameSuit(solver::Card card);

// The table as it stands, face-down cards included, in the mode being played. A pile
// whose top card still lies face down (the card on it has just flown off) counts that card
// as face up: its landing turns it.
solver::Table TableOfGame();

// The table that the deal of this seed lays out (the game seeded with it, as with --seed).
solver::Table DealOfSeed(uint64_t seed, Enums::ModeGame mode);

}  // namespace solving
