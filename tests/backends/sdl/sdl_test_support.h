#pragma once
// Shared by the SDL backend's tests: SDL runs on its offscreen video and dummy audio
// drivers (set before SDL starts, so no display or sound card is needed), and a software
// renderer draws into a surface whose pixels the tests read back.

#include <SDL.h>

#include <cstdint>

#include "platform/render/image.h"

struct Rgba8 {
    int r, g, b, a;
};

class SoftwareTarget {
public:
    SoftwareTarget(int width, int height);
    ~SoftwareTarget();
    SoftwareTarget(const SoftwareTarget&) = delete;
    SoftwareTarget& operator=(const SoftwareTarget&) = delete;

    SDL_Renderer* Renderer() const { return renderer_; }
    // One pixel read back through the renderer, bytes R, G, B, A.
    Rgba8 ReadPixel(int x, int y) const;

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

Rgba8 PixelOf(const Image& image, int x, int y);
// Largest difference between the channels of two pixels.
int Difference(const Rgba8& a, const Rgba8& b);
