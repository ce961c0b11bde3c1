#pragma once
// The page's keys (the DOM's key names) as the game's commands, the same keys as on the
// desktop. Full screen and quitting are the browser's own.

#include <string>

#include "content/key_commands.h"

// The command of a key pressed with (command = true) or without Ctrl or Cmd; None for keys
// the game leaves to the browser.
KeyCommand CommandForWebKey(const std::string& key, bool command);
