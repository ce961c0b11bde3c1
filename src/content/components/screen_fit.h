#pragma once
// ScreenFit: notices a change of the screen's size and frames the cameras again (and has
// the art redrawn when the card's pixel size changed a lot); also swaps in pictures that
// a background redraw has finished.

#include "core/register_system.h"

class Engine;

namespace content {

// Both cameras for the current screen, and a redraw of the art when it is worth it.
void FitScreen(Engine& engine);

class ScreenFit : public RegisterSystem {
public:
    void OnEnable() override;
    void OnUpdate() override;

private:
    int seenWidth_ = -1;
    int seenHeight_ = -1;
};

}  // namespace content
