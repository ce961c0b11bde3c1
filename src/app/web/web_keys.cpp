/*
 * Matches a key name against fixed lists, with both cases of each letter because Shift changes the
 * name, and gives None for the rest.
 */
#include "app/web/web_keys.h"

KeyCommand CommandForWebKey(const std::string& key, bool command) {
    // With Ctrl or Cmd only Z acts, so Ctrl+D or Ctrl+N never reaches the plain-key lines below.
    if (command) return key == "z" || key == "Z" ? KeyCommand::Undo : KeyCommand::None;
    if (key == "Backspace" || key == "u" || key == "U") return KeyCommand::Undo;
    if (key == "h" || key == "H") return KeyCommand::Hint;
    if (key == " " || key == "d" || key == "D") return KeyCommand::DrawFromStock;
    if (key == "Escape") return KeyCommand::CloseDialog;
    if (key == "n" || key == "N" || key == "F2") return KeyCommand::NewGame;
    if (key == "1" || key == "e" || key == "E") return KeyCommand::ChooseEasy;
    if (key == "2" || key == "3") return KeyCommand::ChooseHard;
    return KeyCommand::None;
}
