/*
 * Turns a key press into a command in two steps: shortcuts held with Ctrl or the GUI key are
 * settled first, then plain keys. Keeps no state, so the same key and modifiers give the same
 * answer.
 */
#include "backends/sdl/keyboard_commands.h"

KeyCommand CommandForKey(SDL_Keycode key, Uint16 modifiers) {
    const bool command = (modifiers & (KMOD_CTRL | KMOD_GUI)) != 0;
    // Checked before Alt, so Ctrl+Alt+Z still undoes. An unlisted key ends here: Ctrl+H gives
    // None, not Hint.
    if (command) {
        switch (key) {
            case SDLK_z: return KeyCommand::Undo;
            case SDLK_q: return KeyCommand::Quit;
            default: return KeyCommand::None;
        }
    }
    if (modifiers & KMOD_ALT) return KeyCommand::None;  // leave Alt combinations to the desktop
    switch (key) {
        case SDLK_BACKSPACE:
        case SDLK_u: return KeyCommand::Undo;
        case SDLK_h: return KeyCommand::Hint;
        case SDLK_SPACE:
        case SDLK_d: return KeyCommand::DrawFromStock;
        case SDLK_ESCAPE: return KeyCommand::CloseDialog;
        case SDLK_n:
        case SDLK_F2: return KeyCommand::NewGame;
        case SDLK_1:
        case SDLK_KP_1:
        case SDLK_e: return KeyCommand::ChooseEasy;
        case SDLK_2:
        case SDLK_KP_2:
        case SDLK_3:
        case SDLK_KP_3: return KeyCommand::ChooseHard;
        case SDLK_F11: return KeyCommand::ToggleFullscreen;
        default: return KeyCommand::None;
    }
}
