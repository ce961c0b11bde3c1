#pragma once
// Which games a soak plays: how many, and the offset added to every game's seeds.

#include <cstdint>
#include <string>

// A positive whole number from the environment variable, else the fallback.
int SoakGamesFromEnvironment(const char* name, int fallback);

// QUORVANE_SOAK_SEED (a whole number, default 0): game n of a run plays the seeds of
// game offset + n, so a new offset plays new games and a failure can be replayed.
uint64_t SoakSeedOffset();

// The command line that plays the table soak's game number `game` on its own.
std::string SoakReplayHint(uint64_t game);
