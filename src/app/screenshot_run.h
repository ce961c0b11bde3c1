#pragma once
// --screenshot: the game without a window, run with a fixed frame time to a moment of its
// opening and drawn by the software rasteriser into a PNG. Uses a store in memory, so it
// never touches the player's settings.

struct AppOptions;

// Exit code: 0 when the file is written, 1 when the game does not get to the moment or
// the file cannot be written (with a message saying which).
int RunScreenshot(const AppOptions& options);
