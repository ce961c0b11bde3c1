#pragma once
// The game scene "PlayingScreen": the persistent managers (each on its own root, so it
// alone survives a restart), the managers of one game, the table, the ghost card of the
// hint, the holder of moving cards and the HUD.

class Engine;

namespace content {

void BuildPlayingScreen(Engine& engine);

}  // namespace content
