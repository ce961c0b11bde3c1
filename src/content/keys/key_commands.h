#pragma once
// The game's keys: engine key codes mapped to the game's own button commands, so a key
// does exactly what the button does (same guards, same sounds). Every backend sends its
// keys as engine key codes; what they mean is decided here.

#include "platform/key_input.h"

class Engine;

enum class KeyCommand {
    None,
    Undo,           // Ctrl+Z, Backspace, U
    Hint,           // H
    DrawFromStock,  // Space, D
    CloseDialog,    // Escape
    NewGame,        // N, F2 (asks for confirmation, as the button does)
    ChooseEasy,     // 1, E (turn one card)
    ChooseHard,     // 2, 3 (turn three cards)
};

// The command of a key press; None for keys that do nothing in the game.
KeyCommand CommandForKey(const KeyPress& press);

// Runs a game command through TouchEventSystem or DialogSystem. While a dialog is open only
// CloseDialog acts, as the dialog covers the buttons. False when nothing took the command
// (no game scene, no dialog to close, or not a game command).
bool RunGameCommand(KeyCommand command);

// Makes the engine's key presses run the game's commands.
void InstallKeyCommands(Engine& engine);

// One line per key, for the command line's help (the window's own keys included).
const char* KeyboardHelp();
