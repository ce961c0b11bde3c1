#pragma once
// The keys as the player reads them: the help the game shows on "?" or F1 and the command
// line's list are both made from this one table.

#include <string>
#include <vector>

struct KeyHelpLine {
    const char* keys;
    const char* does;
};

const std::vector<KeyHelpLine>& KeyHelpLines();

// The table as text, one key a line, for the command line's help.
std::string KeyHelpText();
