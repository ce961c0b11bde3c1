#pragma once
// The start-up scene: the frame dispatcher and the loading screen (both kept for the
// whole run) and GameInit, which brings up "PlayingScreen" through the loading screen.

class Engine;

namespace content {

void BuildStartupScene(Engine& engine);

}  // namespace content
