#pragma once
// The parts of the command line that become the game's settings, and the deal's seed.

#include <cstdint>

struct AppOptions;
class Engine;

// The theme and the hand go into the engine's preference store (as if chosen in the game's
// dialogs); --mute switches sound and music off.
void ApplyGameSettings(const AppOptions& options);
// The seed asked for, or a fresh one; seeds the engine's random source.
uint64_t SeedDeal(Engine& engine, const AppOptions& options);
