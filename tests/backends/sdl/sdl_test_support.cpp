/*
 * Starts SDL for the test program and gives tests a surface to draw on and compare pixels from.
 * The environment registers itself during static initialisation, so SDL is up before a test body
 * runs and goes down after the last one. A SoftwareTarget then pairs a surface with a renderer
 * that draws into it, and ReadPixel fetches the result as channel values that Difference can
 * compare.
 */
#include "sdl_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {
// Brings SDL up once for the whole program, on drivers that need no hardware.
class SdlEnvironment : public ::testing::Environment {
public:
    // The last argument of 1 overwrites a driver already named in the environment, so a
    // developer's own setting cannot change the run.
    void SetUp() override {
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER), 0) << SDL_GetError();
    }
    void TearDown() override { SDL_Quit(); }
};

// googletest takes ownership of the environment and deletes it, so nothing here may free it.
[[maybe_unused]] ::testing::Environment* const g_sdl = ::testing::AddGlobalTestEnvironment(new SdlEnvironment);
}  // namespace

// A failed surface leaves renderer_ null, so the one check covers both steps. It is an EXPECT
// because googletest's ASSERT macros return from the function and cannot be used in a constructor.
SoftwareTarget::SoftwareTarget(int width, int height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    EXPECT_NE(renderer_, nullptr) << SDL_GetError();
}

// The renderer goes first because it still refers to the surface.
SoftwareTarget::~SoftwareTarget() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

Rgba8 SoftwareTarget::ReadPixel(int x, int y) const {
    uint8_t p[4] = {0, 0, 0, 0};
    const SDL_Rect rect{x, y, 1, 1};
    // The pitch is 4 because the row read is one pixel of four bytes. If the read fails, the zeros
    // set above are returned along with the test failure.
    EXPECT_EQ(SDL_RenderReadPixels(renderer_, &rect, SDL_PIXELFORMAT_RGBA32, p, 4), 0) << SDL_GetError();
    return {p[0], p[1], p[2], p[3]};
}

Rgba8 PixelOf(const Image& image, int x, int y) {
    const uint8_t* p = image.At(x, y);
    return {p[0], p[1], p[2], p[3]};
}

// The channels are ints, so a negative difference survives until abs: {10, 20, 30, 255} against
// {12, 20, 25, 255} gives 5.
int Difference(const Rgba8& a, const Rgba8& b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
}
