#pragma once
// Tables for the solver's tests: shuffled deals, and small tables late in a game with the
// cards left spread at random over piles, stock and waste.

#include <cstdint>
#include <random>

#include "solver/table.h"

namespace testing_tables {

// A deal as the game lays it out, from a shuffle of our own.
solver::Table ShuffledDeal(uint32_t seed, int drawCount);
// A table with `left` cards not yet on the foundations, in any legal layout.
solver::Table SmallTable(std::mt19937& random, int left, int drawCount);

}  // namespace testing_tables
