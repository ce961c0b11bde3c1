// SDL's keys as the engine's key codes, and the window's own keys.

#include "backends/sdl/sdl_keys.h"

#include <gtest/gtest.h>

namespace {

// TranslateKey runs with KMOD_NONE throughout, so a failure here concerns the key code alone;
// modifiers have their own test below.
TEST(SdlKeys, KeysBecomeTheEnginesKeyCodes) {
    struct Case {
        SDL_Keycode sdl;
        Key key;
    };
    // Number-pad digits must give the same codes as the top row. SDLK_KP_0 has its own row because
    // SDL numbers it after SDLK_KP_9, so arithmetic that starts from zero would miss it. Caps Lock
    // stands for the keys that map to Key::None.
    const Case cases[] = {
        {SDLK_a, Key::A},         {SDLK_z, Key::Z},           {SDLK_0, Key::Digit0},     {SDLK_9, Key::Digit9},
        {SDLK_KP_1, Key::Digit1}, {SDLK_KP_9, Key::Digit9},   {SDLK_KP_0, Key::Digit0},  {SDLK_F1, Key::F1},
        {SDLK_F12, Key::F12},     {SDLK_SPACE, Key::Space},   {SDLK_RETURN, Key::Enter}, {SDLK_ESCAPE, Key::Escape},
        {SDLK_BACKSPACE, Key::Backspace}, {SDLK_LEFT, Key::Left}, {SDLK_CAPSLOCK, Key::None},
    };
    for (const Case& c : cases) EXPECT_EQ(TranslateKey(c.sdl, KMOD_NONE).key, c.key) << SDL_GetKeyName(c.sdl);
}

TEST(SdlKeys, ModifiersTravelWithThePressAndTheCommandKeyCountsAsControl) {
    struct Case {
        Uint16 mod;
        bool shift, control, alt;
    };
    // Left and right variants set the same flag, and KMOD_LGUI sets control just as Ctrl does.
    // KMOD_NUM must set none of the three, or shortcuts would change with Num Lock on.
    const Case cases[] = {
        {KMOD_NONE, false, false, false}, {KMOD_LCTRL, false, true, false}, {KMOD_RCTRL, false, true, false},
        {KMOD_LGUI, false, true, false},  {KMOD_LSHIFT, true, false, false}, {KMOD_RALT, false, false, true},
        {KMOD_NUM, false, false, false},
    };
    for (const Case& c : cases) {
        const KeyPress p = TranslateKey(SDLK_z, c.mod);
        EXPECT_EQ(p.shift, c.shift) << c.mod;
        EXPECT_EQ(p.control, c.control) << c.mod;
        EXPECT_EQ(p.alt, c.alt) << c.mod;
    }
}

// WindowKeyFor needs the key and its modifiers to fit together: Q counts only with Ctrl or the
// command key, and F11 stops counting once Alt is held. Escape gives None, so the window does not
// claim it.
TEST(SdlKeys, OnlyF11AndCtrlQAreTheWindowsOwn) {
    EXPECT_EQ(WindowKeyFor(SDLK_F11, KMOD_NONE), WindowKey::ToggleFullscreen);
    EXPECT_EQ(WindowKeyFor(SDLK_q, KMOD_LCTRL), WindowKey::Quit);
    EXPECT_EQ(WindowKeyFor(SDLK_q, KMOD_LGUI), WindowKey::Quit);
    EXPECT_EQ(WindowKeyFor(SDLK_q, KMOD_NONE), WindowKey::None);
    EXPECT_EQ(WindowKeyFor(SDLK_F11, KMOD_LALT), WindowKey::None);
    EXPECT_EQ(WindowKeyFor(SDLK_z, KMOD_LCTRL), WindowKey::None);
    EXPECT_EQ(WindowKeyFor(SDLK_ESCAPE, KMOD_NONE), WindowKey::None);
}

}  // namespace
