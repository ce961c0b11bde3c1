/*
 * Copies a frame down a chain of smaller render targets and back up over itself, leaving the
 * averaging to the renderer's scaling filter. Apply gets the chain from EnsureLevels, which keeps
 * it between calls until the frame size changes. The textures belong to the renderer as well, so
 * this object must be destroyed before it.
 */
#include "backends/sdl/backdrop_blur.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/log.h"
#include "platform/render/draw_list.h"

BackdropBlur::~BackdropBlur() { Clear(); }

void BackdropBlur::Clear() {
    for (Level& l : levels_)
        if (l.texture) SDL_DestroyTexture(l.texture);
    levels_.clear();
    frameWidth_ = frameHeight_ = 0;
}

int BackdropBlur::LevelsFor(float strength, int width, int height) { return BlurHalvingsFor(strength, width, height); }

bool BackdropBlur::EnsureLevels(int count, int width, int height) {
    if (width != frameWidth_ || height != frameHeight_) Clear();
    frameWidth_ = width;
    frameHeight_ = height;
    int w = width, h = height;
    for (int i = 0; i < count; ++i) {
        // Odd sizes round up: 1281 gives 641, then 321. Sizes are worked out for levels that exist
        // too, since the next one derives from them.
        w = std::max(1, (w + 1) / 2);
        h = std::max(1, (h + 1) / 2);
        if (static_cast<int>(levels_.size()) > i) continue;
        Level level{SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_TARGET, w, h), w, h};
        if (!level.texture) {
            Log::Warning(std::string("No blur: cannot make a render target: ") + SDL_GetError());
            // Levels made so far stay, and a later call at this size resumes at the missing one.
            return false;
        }
        SDL_SetTextureScaleMode(level.texture, SDL_ScaleModeLinear);
        // Copies must replace what the level still holds from an earlier blur.
        SDL_SetTextureBlendMode(level.texture, SDL_BLENDMODE_NONE);
        levels_.push_back(level);
    }
    return true;
}

bool BackdropBlur::Apply(SDL_Texture* frame, int width, int height, float strength) {
    if (!(strength > 0) || !frame || width <= 0 || height <= 0) return true;
    const int count = LevelsFor(strength, width, height);
    if (!EnsureLevels(count, width, height)) {
        SDL_SetRenderTarget(renderer_, frame);
        return false;
    }
    SDL_BlendMode frameBlend = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(frame, &frameBlend);
    // With blending off the frame's pixels are copied as they are, alpha included; its own mode
    // returns at the end.
    SDL_SetTextureBlendMode(frame, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(frame, SDL_ScaleModeLinear);

    // Down: frame -> 1/2 -> 1/4 ...
    SDL_Texture* source = frame;
    for (int i = 0; i < count; ++i) {
        SDL_SetRenderTarget(renderer_, levels_[i].texture);
        SDL_RenderCopy(renderer_, source, nullptr, nullptr);
        source = levels_[i].texture;
    }
    // Up: ... 1/4 -> 1/2, then over the frame.
    for (int i = count - 2; i >= 0; --i) {
        SDL_SetRenderTarget(renderer_, levels_[i].texture);
        SDL_RenderCopy(renderer_, levels_[i + 1].texture, nullptr, nullptr);
    }
    SDL_SetRenderTarget(renderer_, frame);
    SDL_RenderCopy(renderer_, levels_[0].texture, nullptr, nullptr);
    SDL_SetTextureBlendMode(frame, frameBlend);
    return true;
}
