#pragma once
// RunDesktop: the game in a window. Brings up SDL, the window and the sound card, lets the
// app start the game (AppHooks) and runs the shared frame loop until the window closes.

#include <functional>
#include <string>

#include "backends/common/app_hooks.h"
#include "backends/sdl/desktop_window.h"

class Engine;
class FrameLoop;
class SdlDesktop;

struct DesktopOptions {
    WindowOptions window;
    bool mute = false;  // no sound card at all
    // Called after every pass of the loop; false ends the run (measurements use it).
    std::function<bool(FrameLoop&, SdlDesktop&)> afterPass;
};

// Exit code: 0 when the window was closed, 1 when there is no display or no window (the
// message says so and suggests --screenshot).
int RunDesktop(Engine& engine, const DesktopOptions& options, const AppHooks& app);
