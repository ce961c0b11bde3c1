#pragma once
// The game's key commands, which every backend's keyboard maps its keys to: a key does
// exactly what the button does (same guards, same sounds).

enum class KeyCommand {
    None,
    Undo,           // Ctrl+Z, Backspace, U
    Hint,           // H
    DrawFromStock,  // Space, D
    CloseDialog,    // Escape
    NewGame,        // N, F2 (asks for confirmation, as the button does)
    ChooseEasy,     // 1, E (turn one card)
    ChooseHard,     // 2, 3 (turn three cards)
    ToggleFullscreen,  // F11
    Quit,           // Ctrl+Q
};

// Runs a game command through TouchEventSystem or DialogSystem. While a dialog is open only
// CloseDialog acts, as the dialog covers the buttons. False when nothing took the command
// (no game scene, no dialog to close, or not a game command).
bool RunGameCommand(KeyCommand command);

// One line per key, for the command line's help.
const char* KeyboardHelp();
