#pragma once
// The game as every backend starts it: the content installed into the engine, the start-up
// scene opened, and the table framed again after each change of the screen's size.

#include "backends/common/app_hooks.h"
#include "content/game_content.h"

AppHooks GameHooks(const GameContentOptions& content);
