#include "backends/sdl/window_identity.h"

#include <SDL.h>

#include "platform/render/image.h"

void SetWindowClassName(const std::string& className) {
    if (className.empty()) return;
    // This SDL reads the class from the environment; a class the user set there wins.
    for (const char* name : {"SDL_VIDEO_X11_WMCLASS", "SDL_VIDEO_WAYLAND_WMCLASS"}) {
        SDL_setenv(name, className.c_str(), 0);
        SDL_SetHint(name, SDL_getenv(name));
    }
}

void SetWindowIcon(SDL_Window* window, const Image& icon) {
    if (!window || icon.Empty()) return;
    // The picture's bytes are R, G, B, A in memory, which SDL calls RGBA32 on any machine.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(icon.pixels.data()), icon.width, icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window, surface);  // SDL keeps its own copy
    SDL_FreeSurface(surface);
}
