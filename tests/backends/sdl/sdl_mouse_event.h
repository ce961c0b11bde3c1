#pragma once
// A left-button mouse event at a window pixel, as SDL reports one: a press, a release, or
// a move with the button held.

#include <SDL.h>

#include <cmath>

#include "platform/vec3.h"

inline SDL_Event MouseEventAt(Uint32 type, const Vec3& at) {
    SDL_Event e{};
    e.type = type;
    const int x = static_cast<int>(std::lround(at.x)), y = static_cast<int>(std::lround(at.y));
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}
