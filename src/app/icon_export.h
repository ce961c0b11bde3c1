#pragma once
// --write-icons: the game's icon at every size a desktop's icon theme uses, written as
// FOLDER/hicolor/NxN/apps/<the game's id>.png, so that the build installs pictures the
// program drew itself.

#include <string>

// Exit code: 0 when every file is written, 1 otherwise (the message names the file).
int WriteAppIcons(const std::string& folder);
