/*
 * Checks the two steps between a key press and the game. CommandForKey turns a key and its
 * modifier bits into a KeyCommand and is compared with a table of expected answers. RunGameCommand
 * then takes a command and returns whether the game accepted it; no scene is set up here, so only
 * its refusals are covered.
 */
#include "backends/sdl/keyboard_commands.h"

#include <gtest/gtest.h>

namespace {

TEST(KeyboardCommands, KeysMapToTheGamesCommands) {
    struct Case {
        SDL_Keycode key;
        Uint16 modifiers;
        KeyCommand command;
    };
    // Ctrl rows carry one side's bit, as SDL reports it, so a test for equality with the two-sided
    // KMOD_CTRL mask would miss Ctrl+Z. KMOD_NUM stands with the keypad's 1 because a lock key
    // must not turn a plain key into a combination.
    const Case cases[] = {
        {SDLK_z, KMOD_LCTRL, KeyCommand::Undo},
        {SDLK_z, KMOD_RCTRL, KeyCommand::Undo},
        {SDLK_z, KMOD_LGUI, KeyCommand::Undo},
        {SDLK_BACKSPACE, KMOD_NONE, KeyCommand::Undo},
        {SDLK_u, KMOD_NONE, KeyCommand::Undo},
        {SDLK_u, KMOD_LSHIFT, KeyCommand::Undo},
        {SDLK_h, KMOD_NONE, KeyCommand::Hint},
        {SDLK_SPACE, KMOD_NONE, KeyCommand::DrawFromStock},
        {SDLK_d, KMOD_NONE, KeyCommand::DrawFromStock},
        {SDLK_ESCAPE, KMOD_NONE, KeyCommand::CloseDialog},
        {SDLK_n, KMOD_NONE, KeyCommand::NewGame},
        {SDLK_F2, KMOD_NONE, KeyCommand::NewGame},
        {SDLK_1, KMOD_NONE, KeyCommand::ChooseEasy},
        {SDLK_KP_1, KMOD_NUM, KeyCommand::ChooseEasy},
        {SDLK_e, KMOD_NONE, KeyCommand::ChooseEasy},
        {SDLK_2, KMOD_NONE, KeyCommand::ChooseHard},
        {SDLK_3, KMOD_NONE, KeyCommand::ChooseHard},
        {SDLK_F11, KMOD_NONE, KeyCommand::ToggleFullscreen},
        {SDLK_q, KMOD_LCTRL, KeyCommand::Quit},
        // Not commands: a plain Z or Q, Ctrl with other keys, Alt combinations, other keys.
        {SDLK_z, KMOD_NONE, KeyCommand::None},
        {SDLK_q, KMOD_NONE, KeyCommand::None},
        {SDLK_h, KMOD_LCTRL, KeyCommand::None},
        {SDLK_F2, KMOD_LALT, KeyCommand::None},
        {SDLK_a, KMOD_NONE, KeyCommand::None},
        {SDLK_RETURN, KMOD_NONE, KeyCommand::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommandForKey(c.key, c.modifiers), c.command) << SDL_GetKeyName(c.key) << " with " << c.modifiers;
}

// These are commands for the game itself, so the false comes from the absence of a scene to act
// on.
TEST(KeyboardCommands, NoGameSceneTakesNoCommand) {
    for (KeyCommand c : {KeyCommand::Undo, KeyCommand::Hint, KeyCommand::DrawFromStock, KeyCommand::CloseDialog,
                         KeyCommand::NewGame, KeyCommand::ChooseEasy, KeyCommand::ChooseHard})
        EXPECT_FALSE(RunGameCommand(c));
}

TEST(KeyboardCommands, WindowCommandsAreNotTheGames) {
    EXPECT_FALSE(RunGameCommand(KeyCommand::ToggleFullscreen));
    EXPECT_FALSE(RunGameCommand(KeyCommand::Quit));
    EXPECT_FALSE(RunGameCommand(KeyCommand::None));
}

}  // namespace
