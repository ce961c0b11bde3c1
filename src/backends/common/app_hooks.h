#pragma once
// AppHooks: what the program hands a backend, so that no backend knows the game. The
// backend brings up its screen and devices, calls start once the screen's size is known,
// and calls screenResized after every later change of that size.

#include <functional>

class Engine;

struct AppHooks {
    // Installs the content and opens the first scene; false: the game could not start
    // (the backend gives up and says so).
    std::function<bool(Engine&)> start;
    // After Engine::SetScreenSize reported a new size.
    std::function<void(Engine&)> screenResized;
};
