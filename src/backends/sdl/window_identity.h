#pragma once
// What lets the desktop recognise the window as the installed game: its icon, and a class
// name equal to the name of the game's desktop entry, so the taskbar groups it with its
// launcher and shows the right picture.

#include <string>

struct SDL_Window;
struct Image;

// Before SDL's video subsystem starts (X11 reads the class when the window is made).
void SetWindowClassName(const std::string& className);
// An empty picture leaves the window's icon as it is.
void SetWindowIcon(SDL_Window* window, const Image& icon);
