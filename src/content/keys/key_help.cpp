/*
 * Holds the table of keys and lays it out as text, measuring the longest key first so that the
 * descriptions line up in one column.
 */
#include "content/keys/key_help.h"

#include <algorithm>
#include <cstring>

const std::vector<KeyHelpLine>& KeyHelpLines() {
    static const std::vector<KeyHelpLine> lines = {
        {"Arrows", "move the focus ring"},
        {"Enter, Space", "tap the focused card"},
        {"M", "pick it up, lay it down"},
        {"Escape", "put it back; close"},
        {"Tab, Shift+Tab", "the buttons"},
        {"D", "turn the stock"},
        {"H", "hint"},
        {"U, Ctrl+Z", "undo"},
        {"N, F2", "new game"},
        {"1 or 2", "Easy or Hard"},
        {"F11", "full screen"},
        {"?, F1", "this help"},
    };
    return lines;
}

std::string KeyHelpText() {
    size_t width = 0;
    for (const KeyHelpLine& line : KeyHelpLines()) width = std::max(width, std::strlen(line.keys));
    std::string text = "Keys:\n";
    for (const KeyHelpLine& line : KeyHelpLines()) {
        text += "  ";
        text += line.keys;
        // Three spaces follow the longest key, "Tab, Shift+Tab" with 14 characters, while "D" gets
        // 14 + 3 - 1 = 16. The width is the maximum over this same table, so the unsigned
        // subtraction cannot wrap.
        text.append(width + 3 - std::strlen(line.keys), ' ');
        text += line.does;
        text += '\n';
    }
    text += "  Ctrl+Q";
    // 6 is the length of "Ctrl+Q", a line that the table lacks.
    text.append(width + 3 - 6, ' ');
    text += "quit\n";
    return text;
}
