#pragma once
// The game's keys: engine key codes mapped to the game's own button commands, so a key
// does exactly what the button does (same guards, same sounds). Every backend sends its
// keys as engine key codes; what they mean is decided here.

#include <string>

#include "platform/key_input.h"

class Engine;

enum class KeyCommand {
    None,
    Undo,           // Ctrl+Z, Backspace, U
    Hint,           // H
    DrawFromStock,  // D
    CloseDialog,    // Escape (puts a held card back first)
    NewGame,        // N, F2 (asks for confirmation, as the button does)
    ChooseEasy,     // 1, E (turn one card)
    ChooseHard,     // 2, 3 (turn three cards)
    FocusLeft,      // the arrows move the focus ring (or the held card's target)
    FocusRight,
    FocusUp,
    FocusDown,
    Activate,       // Enter, Space: a tap on the focused card, or lays the held card down
    PickUp,         // M: picks the focused card up, or lays the held card down
    NextControl,    // Tab: the next button or switch (of the open dialog, else the bottom row)
    PreviousControl,  // Shift+Tab
    ShowHelp,       // ?, F1: the keys' help (the same key closes it)
};

// The command of a key press; None for keys that do nothing in the game.
KeyCommand CommandForKey(const KeyPress& press);

// Runs a game command through TouchEventSystem, TableFocus or DialogSystem. While a dialog is
// open only CloseDialog and the focus commands act (they move through and press the
// dialog's controls), as the dialog covers the buttons; while the keyboard holds a card only
// the focus commands and CloseDialog do. False when nothing took the command
// (no game scene, no dialog to close, or not a game command).
bool RunGameCommand(KeyCommand command);

// Makes the engine's key presses run the game's commands.
void InstallKeyCommands(Engine& engine);

// One line per key, for the command line's help (the window's own keys included).
std::string KeyboardHelp();
