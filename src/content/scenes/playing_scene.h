#pragma once
// The game scene "PlayingScreen": the persistent managers (each on its own root, so it
// alone survives a restart), the managers of one game, the table, the ghost card of the
// hint, the holder of moving cards and the HUD.

#include <cstdint>

class Engine;

namespace content {

// What the run was started with, for its deals.
struct RunDeals {
    uint64_t seed = 0;   // the number the first deal takes (0: the engine's random source as it stands)
    bool asked = false;  // the player asked for it: dealt even with "Winnable deals only"
};

// The persistent GameManager keeps the first deal's number across restarts.
void BuildPlayingScreen(Engine& engine, const RunDeals& deals = {});

}  // namespace content
