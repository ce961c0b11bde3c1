/*
 * Sorts SDL key codes into the window's own keys and the engine's. The desktop asks WindowKeyFor
 * first and calls TranslateKey only when that returns None, so a key claimed by the window never
 * reaches the engine.
 */
#include "backends/sdl/sdl_keys.h"

namespace {
// The GUI key (Command on a Mac) counts as Ctrl, for quitting as well as in the engine's presses.
bool ControlHeld(Uint16 modifiers) { return (modifiers & (KMOD_CTRL | KMOD_GUI)) != 0; }

Key KeyCode(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Digit0) + (key - SDLK_0));
    // The keypad starts at 1 because SDL puts its 0 after the 9: SDLK_KP_3 gives Digit1 + 2, and 0
    // has its own case below.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9)
        return static_cast<Key>(static_cast<int>(Key::Digit1) + (key - SDLK_KP_1));
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (key - SDLK_F1));
    switch (key) {
        case SDLK_KP_0: return Key::Digit0;
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_TAB: return Key::Tab;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        default: return Key::None;
    }
}
}  // namespace

WindowKey WindowKeyFor(SDL_Keycode key, Uint16 modifiers) {
    if (key == SDLK_q && ControlHeld(modifiers)) return WindowKey::Quit;
    // With Alt held, F11 is left to the engine.
    if (key == SDLK_F11 && !(modifiers & KMOD_ALT)) return WindowKey::ToggleFullscreen;
    return WindowKey::None;
}

KeyPress TranslateKey(SDL_Keycode key, Uint16 modifiers) {
    KeyPress press;
    press.key = KeyCode(key);
    press.shift = (modifiers & KMOD_SHIFT) != 0;
    press.control = ControlHeld(modifiers);
    press.alt = (modifiers & KMOD_ALT) != 0;
    return press;
}
