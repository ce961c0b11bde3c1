#pragma once
// The game scene "PlayingScreen": the persistent managers (each on its own root, so it
// alone survives a restart), the managers of one game, the table, the ghost card of the
// hint, the holder of moving cards and the HUD.

#include <cstdint>

class Engine;

namespace content {

// firstDeal: the number the session's first deal takes (0: the engine's random source as
// it stands); the persistent GameManager keeps it across restarts.
void BuildPlayingScreen(Engine& engine, uint64_t firstDeal = 0);

}  // namespace content
