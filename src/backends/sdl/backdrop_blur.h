#pragma once
// BackdropBlur: blurs what is drawn so far into a target texture, on the renderer.
//
// The picture is halved step by step with bilinear filtering (each halving averages 2x2
// pixels), then doubled back the same way; the round trip through the small copies spreads
// every pixel over about the size of the smallest one. The number of halvings follows the
// strength, so full strength blurs over about a fortieth of the short side of the screen,
// as the software rasteriser does.

#include <cstdint>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

class BackdropBlur {
public:
    // The small copies are made in the frame's pixel format.
    BackdropBlur(SDL_Renderer* renderer, uint32_t format) : renderer_(renderer), format_(format) {}
    ~BackdropBlur();
    BackdropBlur(const BackdropBlur&) = delete;
    BackdropBlur& operator=(const BackdropBlur&) = delete;

    // Blurs the target texture `frame` (width x height) in place and leaves it as the
    // render target. Strength 0..1. False when the renderer cannot make the small copies.
    bool Apply(SDL_Texture* frame, int width, int height, float strength);
    void Clear();

    // Halvings for a strength on a frame of this size (1 to 6).
    static int LevelsFor(float strength, int width, int height);

private:
    struct Level {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };
    bool EnsureLevels(int count, int width, int height);

    SDL_Renderer* renderer_;
    uint32_t format_;
    std::vector<Level> levels_;  // levels_[i] is the frame halved i + 1 times
    int frameWidth_ = 0;
    int frameHeight_ = 0;
};
