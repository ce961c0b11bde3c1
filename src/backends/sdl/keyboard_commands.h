#pragma once
// The desktop's keyboard: SDL's keys mapped to the game's commands (content/key_commands.h
// says what each does).

#include <SDL.h>

#include "content/key_commands.h"

// The command of a key press (without key repeats); None for keys that do nothing.
KeyCommand CommandForKey(SDL_Keycode key, Uint16 modifiers);
