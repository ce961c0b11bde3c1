/*
 * Checks the table that turns a browser key name, together with whether the command key is down,
 * into a game command. Each row is looked up on its own, so no order or state is involved.
 */
#include "app/web/web_keys.h"

#include <gtest/gtest.h>

TEST(WebKeys, ThePagesKeysAreTheDesktopsKeys) {
    struct Case {
        const char* key;
        // The same key can differ by this flag alone: "h" asks for a hint without it and gives
        // None with it, while "z" undoes with it.
        bool command;
        KeyCommand expected;
    } cases[] = {
        {"z", true, KeyCommand::Undo},          {"Z", true, KeyCommand::Undo},
        {"Backspace", false, KeyCommand::Undo}, {"u", false, KeyCommand::Undo},
        {"h", false, KeyCommand::Hint},         {" ", false, KeyCommand::DrawFromStock},
        {"D", false, KeyCommand::DrawFromStock}, {"Escape", false, KeyCommand::CloseDialog},
        {"n", false, KeyCommand::NewGame},      {"F2", false, KeyCommand::NewGame},
        {"1", false, KeyCommand::ChooseEasy},   {"e", false, KeyCommand::ChooseEasy},
        {"2", false, KeyCommand::ChooseHard},   {"3", false, KeyCommand::ChooseHard},
        // Left to the browser: its own shortcuts, full screen, and plain letters with Ctrl.
        {"q", true, KeyCommand::None},          {"h", true, KeyCommand::None},
        {"F11", false, KeyCommand::None},       {"F5", false, KeyCommand::None},
        {"x", false, KeyCommand::None},         {"", false, KeyCommand::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommandForWebKey(c.key, c.command), c.expected) << '"' << c.key << '"' << (c.command ? " with Ctrl" : "");
}
