/*
 * Checks how a browser key event, given as its key and code strings, becomes one engine key.
 */
#include "backends/web/web_keys.h"

#include <gtest/gtest.h>

// The two strings take precedence in different cases. For letters the typed key wins, so "a" on
// KeyQ is A. On the number pad the code wins, so "End" on Numpad1 is still Digit1. The top row
// does not fall back on its code: "é" on Digit2 gives None.
TEST(WebKeys, ThePagesKeysBecomeTheEnginesKeyCodes) {
    struct Case {
        const char* key;
        const char* code;
        Key expected;
    } cases[] = {
        {"z", "KeyZ", Key::Z},          {"Z", "KeyZ", Key::Z},          {"a", "KeyQ", Key::A},  // the letter typed
        {"1", "Digit1", Key::Digit1},   {"3", "Numpad3", Key::Digit3},  {" ", "Space", Key::Space},
        {"Escape", "Escape", Key::Escape}, {"Backspace", "Backspace", Key::Backspace},
        {"F2", "F2", Key::F2},          {"ArrowLeft", "ArrowLeft", Key::Left},
        {"End", "Numpad1", Key::Digit1},  // the number pad with Num Lock off still names its digit
        {"é", "Digit2", Key::None},     {"Shift", "ShiftLeft", Key::None}, {"", "", Key::None},
        {"Dead", "BracketLeft", Key::None},
        {"?", "Slash", Key::Question},  {"?", "KeyM", Key::Question},  // a French keyboard's "?"
        {"/", "Slash", Key::Slash},     {"Tab", "Tab", Key::Tab},
    };
    for (const Case& c : cases) EXPECT_EQ(KeyForWeb(c.key, c.code), c.expected) << '"' << c.key << "\" " << c.code;
}
