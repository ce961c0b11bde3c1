#pragma once
// The desktop's keyboard: SDL's keys become the engine's key codes (what they mean is the
// content's business), except the window's own keys, which the desktop handles itself as
// any desktop program does: full screen and quit.

#include <SDL.h>

#include "platform/key_input.h"

enum class WindowKey {
    None,
    ToggleFullscreen,  // F11
    Quit,              // Ctrl+Q
};

WindowKey WindowKeyFor(SDL_Keycode key, Uint16 modifiers);
// The engine's press for an SDL key; its key is Key::None for keys the engine has no code for.
KeyPress TranslateKey(SDL_Keycode key, Uint16 modifiers);
