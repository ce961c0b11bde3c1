/*
 * Draws quads that carry one partial alpha from small textures whose texels already have that
 * alpha multiplied in. Recognise is the gate: it turns four vertices into a Quad, and Draw relies
 * on the checks made there. Draw looks in copies_ for a copy holding the texels, has Make and
 * ReadBack build one if there is none, calls Fill when the alpha differs, and copies the part it
 * needs. Find and Make return pointers into copies_, which hold only until the vector next grows
 * or shrinks. A failure comes back as false and leaves the quad to the caller.
 */
#include "backends/sdl/faded_copies.h"

#include <algorithm>
#include <cmath>

#include "backends/sdl/exact_region.h"

namespace {

bool Whole(float value, int& out) {
    if (value != std::floor(value)) return false;
    out = static_cast<int>(value);
    return true;
}

bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// The texture's own alpha scaled as a colour's alpha scales it: a * alpha / 255, rounded,
// in shifts the compiler can do for many texels at once (a filled copy is refilled in every
// frame of a fade).
inline uint32_t Faded(uint32_t argb, uint32_t alpha) {
    // Adding 128 and then x >> 8 divides by 255 with rounding. A texel alpha of 200 under a fade
    // of 100 gives x = 20128, then 20128 + 78 = 20206, and 20206 >> 8 = 78, where 20000 / 255 is
    // 78.4.
    const uint32_t x = (argb >> 24) * alpha + 128;
    return (argb & 0x00ffffffu) | (((x + (x >> 8)) >> 8) << 24);
}

// One row of a copy. The rows of a copy and its source never overlap; told so, the compiler
// fades several texels an instruction.
#if defined(__GNUC__) && !defined(__clang__)
__attribute__((optimize("tree-vectorize")))
#endif
void FadeRow(const uint32_t* __restrict from, uint32_t* __restrict to, int count, uint32_t alpha) {
    for (int x = 0; x < count; ++x) to[x] = Faded(from[x], alpha);
}

}  // namespace

FadedCopies::~FadedCopies() { Clear(); }

void FadedCopies::Destroy(Copy& copy) {
    if (copy.texture) SDL_DestroyTexture(copy.texture);
    copy.texture = nullptr;
}

void FadedCopies::Clear() {
    for (Copy& c : copies_) Destroy(c);
    copies_.clear();
}

bool FadedCopies::Recognise(const DrawVertex* v, int width, int height, Quad& out) {
    const uint32_t rgba = v[0].rgba;
    const uint32_t alpha = rgba >> 24;
    // Faded changes only the alpha byte, so a tinted quad has to be refused here.
    if (alpha == 0 || alpha == 255 || (rgba & 0x00ffffffu) != 0x00ffffffu) return false;
    if (v[1].rgba != rgba || v[2].rgba != rgba || v[3].rgba != rgba) return false;
    // Top left, top right, bottom right, bottom left.
    if (v[1].y != v[0].y || v[3].y != v[2].y || v[3].x != v[0].x || v[2].x != v[1].x) return false;
    if (v[1].v != v[0].v || v[3].v != v[2].v || v[3].u != v[0].u || v[2].u != v[1].u) return false;
    int x0, y0, x1, y1;
    if (!Whole(v[0].x, x0) || !Whole(v[0].y, y0) || !Whole(v[2].x, x1) || !Whole(v[2].y, y1)) return false;
    // Written as !(a > b), the texture test refuses NaN coordinates as well as mirrored and empty
    // ones.
    if (x1 <= x0 || y1 <= y0 || !(v[2].u > v[0].u) || !(v[2].v > v[0].v)) return false;  // not mirrored
    // For example, u from 0.25 to 0.5 on a texture 64 texels wide gives start 16 and width 16, so
    // the quad must be exactly 16 pixels wide to pass.
    const SourceSpan across = SdlSource(v[0].u, v[2].u, static_cast<float>(width));
    const SourceSpan down = SdlSource(v[0].v, v[2].v, static_cast<float>(height));
    // One texel a pixel, within the texture.
    if (across.width != x1 - x0 || down.width != y1 - y0) return false;
    if (across.start < 0 || down.start < 0 || across.start + across.width > width || down.start + down.width > height)
        return false;
    out.destination = SDL_Rect{x0, y0, x1 - x0, y1 - y0};
    out.texels = SDL_Rect{across.start, down.start, across.width, down.width};
    out.alpha = static_cast<uint8_t>(alpha);
    return true;
}

// The version is part of the key, so texels read from an older version are not used again. A copy
// that contains the wanted texels serves as well as an exact match.
FadedCopies::Copy* FadedCopies::Find(uint64_t registrySerial, uint32_t id, uint32_t version, const SDL_Rect& texels) {
    for (Copy& c : copies_)
        if (c.registrySerial == registrySerial && c.id == id && c.version == version && Contains(c.texels, texels))
            return &c;
    return nullptr;
}

bool FadedCopies::ReadBack(SDL_Texture* source, const SDL_Rect& texels, std::vector<uint32_t>& out) {
    SDL_Texture* scratch =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, texels.w, texels.h);
    if (!scratch) return false;
    // A change of target loses the clip: it is put back as it was.
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    const bool clipped = SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE;
    SDL_Rect clip{};
    SDL_RenderGetClipRect(renderer_, &clip);
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    Uint8 alphaMod = 255, r = 255, g = 255, b = 255;
    SDL_GetTextureBlendMode(source, &blend);
    SDL_GetTextureAlphaMod(source, &alphaMod);
    SDL_GetTextureColorMod(source, &r, &g, &b);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetTextureAlphaMod(source, 255);
    SDL_SetTextureColorMod(source, 255, 255, 255);

    out.assign(static_cast<size_t>(texels.w) * texels.h, 0);
    // The source is copied with no blending and neutral modulation, so the raw texels arrive. A
    // failure does not return early, because the source's settings and the old target must still
    // be put back below.
    bool ok = SDL_SetRenderTarget(renderer_, scratch) == 0 && SDL_RenderCopy(renderer_, source, &texels, nullptr) == 0 &&
              SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), texels.w * 4) == 0;

    SDL_SetTextureBlendMode(source, blend);
    SDL_SetTextureAlphaMod(source, alphaMod);
    SDL_SetTextureColorMod(source, r, g, b);
    // The call stands before `&& ok` so that the target is restored even when the copy failed; the
    // clip follows, as changing the target would lose it.
    ok = SDL_SetRenderTarget(renderer_, target) == 0 && ok;
    SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
    SDL_DestroyTexture(scratch);
    ++readBacks_;
    return ok;
}

FadedCopies::Copy* FadedCopies::Make(SDL_Texture* source, uint64_t registrySerial, uint32_t id, uint32_t version,
                                     const SDL_Rect& texels) {
    if (texels.w * texels.h > kMaxTexels) return nullptr;
    // A full list gives up the copy that has gone longest without use. The erase moves later
    // elements, so a pointer from Find must not be held across this call.
    if (copies_.size() >= kMaxCopies) {
        auto oldest = std::min_element(copies_.begin(), copies_.end(),
                                       [](const Copy& a, const Copy& b) { return a.usedAtMs < b.usedAtMs; });
        Destroy(*oldest);
        copies_.erase(oldest);
    }
    Copy copy;
    copy.registrySerial = registrySerial;
    copy.id = id;
    copy.version = version;
    copy.texels = texels;
    if (!ReadBack(source, texels, copy.straight)) return nullptr;
    copy.texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, texels.w, texels.h);
    if (!copy.texture) return nullptr;
    SDL_SetTextureBlendMode(copy.texture, SDL_BLENDMODE_BLEND);
    // Copy has no destructor, so the moved-from local, which still holds the texture pointer, does
    // not destroy it.
    copies_.push_back(std::move(copy));
    return &copies_.back();
}

bool FadedCopies::Fill(Copy& copy, uint8_t alpha) {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(copy.texture, nullptr, &pixels, &pitch) != 0) return false;
    const int w = copy.texels.w;
    for (int y = 0; y < copy.texels.h; ++y) {
        const uint32_t* __restrict from = copy.straight.data() + static_cast<size_t>(y) * w;
        // The pitch is in bytes and may be more than w * 4, so each row is found from it rather
        // than by counting texels.
        auto* __restrict to =
            reinterpret_cast<uint32_t*>(static_cast<unsigned char*>(pixels) + static_cast<ptrdiff_t>(y) * pitch);
        FadeRow(from, to, w, alpha);
    }
    SDL_UnlockTexture(copy.texture);
    // Recorded only after the texels are written: if the lock fails, the old value stays and the
    // next Draw tries again.
    copy.alpha = alpha;
    ++fills_;
    return true;
}

bool FadedCopies::Draw(SDL_Texture* source, uint64_t registrySerial, uint32_t id, uint32_t version, const Quad& quad,
                       uint64_t nowMs) {
    Copy* copy = Find(registrySerial, id, version, quad.texels);
    if (!copy) copy = Make(source, registrySerial, id, version, quad.texels);
    if (!copy) return false;
    copy->usedAtMs = nowMs;
    // A new copy has alpha -1, which no quad can have, so it is filled before its first use.
    if (copy->alpha != quad.alpha && !Fill(*copy, quad.alpha)) return false;
    // The copy's own texel 0 is texels.x of the source: with a copy starting at 32, a quad showing
    // texels from 40 reads from 8.
    const SDL_Rect from{quad.texels.x - copy->texels.x, quad.texels.y - copy->texels.y, quad.texels.w, quad.texels.h};
    return SDL_RenderCopy(renderer_, copy->texture, &from, &quad.destination) == 0;
}

void FadedCopies::DropUnused(uint64_t nowMs, uint64_t keepMs) {
    for (auto it = copies_.begin(); it != copies_.end();) {
        // The subtraction is unsigned, so nowMs must not lie before usedAtMs, or the difference
        // wraps and the copy is dropped.
        if (nowMs - it->usedAtMs > keepMs) {
            Destroy(*it);
            it = copies_.erase(it);
        } else {
            ++it;
        }
    }
}
