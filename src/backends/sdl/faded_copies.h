#pragma once
// FadedCopies: for SDL's software renderer, pictures drawn partly faded (a hint's ghost
// card and its glow, all the while a hint is left up) are drawn from a copy of their
// texels with the fade already applied.
//
// SDL's software blend has a fast path only for a picture drawn without a colour of its
// own: with one (an alpha below 1) every pixel takes a general path about twice as slow
// (7 ns a pixel against 3 on the development machine). A faded copy is made for a quad
// that SDL copies texel for texel (not stretched, not mirrored, corners on whole pixels,
// white with one alpha for all its corners): its texels are read back once from the
// uploaded texture (the software renderer frees the engine's pixels), and filled again, in
// a tight loop, only when the alpha changes. The copy is then drawn with SDL's fast blend,
// from the same texels SDL would have taken. Every frame draws such a quad the same way,
// so a region redraw still matches a whole one pixel for pixel.

#include <cstdint>
#include <vector>

#include <SDL.h>

#include "platform/render/draw_list.h"

class FadedCopies {
public:
    // A quad SDL would copy texel for texel with one alpha: where it lands and what it shows.
    struct Quad {
        SDL_Rect destination;  // pixels
        SDL_Rect texels;       // of the source texture
        uint8_t alpha = 255;
    };
    // Copies larger than this many texels are not made (a fading panel the size of the
    // screen keeps SDL's own path rather than a second copy of itself).
    static constexpr int kMaxTexels = 256 * 256;
    static constexpr size_t kMaxCopies = 8;

    explicit FadedCopies(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~FadedCopies();
    FadedCopies(const FadedCopies&) = delete;
    FadedCopies& operator=(const FadedCopies&) = delete;

    // The quad whose four vertices start at `v` (laid out as DrawList::AddQuad lays them),
    // if it is one this class draws: white, one alpha between 0 and 1 exclusive, upright,
    // corners on whole pixels, copied by SDL one texel a pixel from a texture `width` x
    // `height` texels.
    static bool Recognise(const DrawVertex* v, int width, int height, Quad& out);

    // Draws the quad from a faded copy of `source`'s texels (the engine texture `id` at
    // `version`, of registry `registrySerial`). False when no copy could be made: the
    // caller draws the quad as it would have.
    bool Draw(SDL_Texture* source, uint64_t registrySerial, uint32_t id, uint32_t version, const Quad& quad,
              uint64_t nowMs);
    // Lets go of copies unused for `keepMs`.
    void DropUnused(uint64_t nowMs, uint64_t keepMs);
    void Clear();

    size_t Count() const { return copies_.size(); }
    // How often texels were read back from a texture, and copies filled for a new alpha.
    uint64_t ReadBacks() const { return readBacks_; }
    uint64_t Fills() const { return fills_; }

private:
    struct Copy {
        uint64_t registrySerial = 0;
        uint32_t id = 0, version = 0;
        SDL_Rect texels{};
        std::vector<uint32_t> straight;  // ARGB, as uploaded
        SDL_Texture* texture = nullptr;  // ARGB, streaming, blended
        int alpha = -1;                  // the fade it holds now
        uint64_t usedAtMs = 0;
    };
    Copy* Find(uint64_t registrySerial, uint32_t id, uint32_t version, const SDL_Rect& texels);
    Copy* Make(SDL_Texture* source, uint64_t registrySerial, uint32_t id, uint32_t version, const SDL_Rect& texels);
    bool ReadBack(SDL_Texture* source, const SDL_Rect& texels, std::vector<uint32_t>& out);
    bool Fill(Copy& copy, uint8_t alpha);
    static void Destroy(Copy& copy);

    SDL_Renderer* renderer_;
    std::vector<Copy> copies_;
    uint64_t readBacks_ = 0;
    uint64_t fills_ = 0;
};
