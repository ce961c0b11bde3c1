#pragma once
// The page's keys as the engine's key codes: the DOM's key names (what the key types, so a
// French keyboard's A is A) for letters and digits, its code names for the rest. What a
// key does is the content's business.

#include <string>

#include "platform/key_input.h"

// Key::None for a key the engine has no code for.
Key KeyForWeb(const std::string& key, const std::string& code);
