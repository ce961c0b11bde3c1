/*
 * Draws a DrawList with SDL, either as a whole frame (Draw) or as one region over the frame kept
 * in frameTarget_ (DrawRegion). Both build geometry_ first, and DrawCommands then walks the
 * commands and their index ranges side by side, so geometry_ must belong to the list being drawn.
 * Only a software renderer keeps frames; DrawRegion turns to Draw when there is no kept frame of
 * the right size or the list has a blur. While something moves over an unchanged start of the
 * list, base_ holds a picture of that start, filled tile by tile as regions need it. Changing the
 * target loses SDL's clip, so the target is set first and the clip after it.
 */
#include "backends/sdl/frame_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "backends/sdl/exact_region.h"
#include "platform/log.h"
#include "platform/render/draw_list.h"
#include "platform/render/texture.h"

namespace {
// A vertex colour keeps r in its lowest byte: on a little-endian machine its bytes are
// r, g, b, a, the layout of SDL_Color, so the list's vertices can be handed over as they are.
constexpr bool kColorBytesMatch = SDL_BYTEORDER == SDL_LIL_ENDIAN;

// The base is let go once it has not served for this long (a hint dismissed).
constexpr uint64_t kKeepStartMs = 2000;

// Rounds to the nearest step, so 0.5 becomes 127.5 and then 128; values outside 0 to 1 are clamped
// first, as the cast would otherwise wrap.
Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

bool HasBlur(const DrawList& list) {
    for (const DrawCommand& cmd : list.commands)
        if (cmd.kind == DrawCommand::Kind::BlurBackdrop && cmd.blurStrength > 0) return true;
    return false;
}

// The format of the output, so the copy of the kept frame to it is a plain copy.
Uint32 OutputFormat(SDL_Renderer* renderer) {
    // A renderer made for a surface has no window, and a window's format may not have four bytes a
    // pixel; both cases take ARGB8888.
    if (SDL_Window* window = SDL_RenderGetWindow(renderer)) {
        const Uint32 format = SDL_GetWindowPixelFormat(window);
        if (format != SDL_PIXELFORMAT_UNKNOWN && SDL_BYTESPERPIXEL(format) == 4) return format;
    }
    return SDL_PIXELFORMAT_ARGB8888;
}
}  // namespace

SdlFrameRenderer::SdlFrameRenderer(SDL_Renderer* renderer)
    : renderer_(renderer), textures_(renderer), blur_(renderer, OutputFormat(renderer)), faded_(renderer) {
    // DrawTriangles hands the rgba fields to SDL as SDL_Color, which needs the two to be the same
    // size.
    static_assert(sizeof(DrawVertex::rgba) == sizeof(SDL_Color));
    SDL_RendererInfo info;
    keepFrames_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    targetFormat_ = OutputFormat(renderer_);
}

// Has to run while the SDL renderer still exists, since destroying that frees its textures as
// well.
SdlFrameRenderer::~SdlFrameRenderer() {
    DropKeptStart();
    if (frameTarget_) SDL_DestroyTexture(frameTarget_);
}

// Assigning a fresh KeptStart also clears the split, the tile flags and the stored list, so
// nothing can take the old picture for current.
void SdlFrameRenderer::DropKeptStart() {
    if (base_.texture) SDL_DestroyTexture(base_.texture);
    base_ = KeptStart{};
}

void SdlFrameRenderer::ResetDeviceObjects() {
    DropKeptStart();
    faded_.Clear();
    textures_.Clear();
    blur_.Clear();
    if (frameTarget_) SDL_DestroyTexture(frameTarget_);
    frameTarget_ = nullptr;
    targetWidth_ = targetHeight_ = 0;
    // Without a kept frame the next DrawRegion draws the whole list; clearing noTargets_ lets
    // EnsureFrameTarget try once more.
    frameKept_ = false;
    noTargets_ = false;
}

void SdlFrameRenderer::OutputSize(int& width, int& height) const {
    // With a target set, SDL reports the target's size; the output is what lies behind it.
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    if (target) SDL_SetRenderTarget(renderer_, nullptr);
    // A failed query gives 0 by 0, which Draw answers by returning false.
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) width = height = 0;
    if (target) SDL_SetRenderTarget(renderer_, target);
}

bool SdlFrameRenderer::EnsureFrameTarget(int width, int height) {
    if (frameTarget_ && targetWidth_ == width && targetHeight_ == height) return true;
    // One failed creation is remembered until ResetDeviceObjects, so the attempt and its warning
    // are not repeated every frame.
    if (noTargets_) return false;
    if (frameTarget_) SDL_DestroyTexture(frameTarget_);
    frameTarget_ = SDL_CreateTexture(renderer_, targetFormat_, SDL_TEXTUREACCESS_TARGET, width, height);
    // The new texture holds no frame yet, whatever the old one held.
    frameKept_ = false;
    if (!frameTarget_) {
        Log::Warning(std::string("The renderer has no render targets, so no blur: ") + SDL_GetError());
        noTargets_ = true;
        targetWidth_ = targetHeight_ = 0;
        return false;
    }
    targetWidth_ = width;
    targetHeight_ = height;
    SDL_SetTextureBlendMode(frameTarget_, SDL_BLENDMODE_NONE);
    return true;
}

bool SdlFrameRenderer::DrawTriangles(const ExactGeometry::Range& range, SDL_Texture* texture) {
    const std::vector<DrawVertex>& vertices = geometry_.vertices;
    const size_t total = geometry_.indices.size();
    // An empty range counts as success: there is nothing to draw, and a false here would mark the
    // whole frame as failed.
    if (range.first >= total || vertices.empty()) return true;
    size_t n = std::min<size_t>(range.count, total - range.first);
    n -= n % 3;  // whole triangles only
    if (n == 0) return true;
    const DrawVertex* v = vertices.data();
    const SDL_Color* colors = reinterpret_cast<const SDL_Color*>(&v->rgba);
    int colorStride = sizeof(DrawVertex);
    // On a big-endian machine the bytes of rgba lie in the other order, so the colours are
    // unpacked into colors_, one for each vertex, with a stride of their own.
    if (!kColorBytesMatch) {
        colors_.resize(vertices.size());
        for (size_t i = 0; i < vertices.size(); ++i) {
            const uint32_t c = vertices[i].rgba;
            colors_[i] = SDL_Color{Uint8(c & 0xff), Uint8(c >> 8 & 0xff), Uint8(c >> 16 & 0xff), Uint8(c >> 24)};
        }
        colors = colors_.data();
        colorStride = sizeof(SDL_Color);
    }
    ++lastGeometryCalls_;
    // The indices count from the start of the whole vertex array, so all the vertices are passed
    // even when only a few triangles are drawn.
    return SDL_RenderGeometryRaw(renderer_, texture, &v->x, sizeof(DrawVertex), colors, colorStride, &v->u,
                                 sizeof(DrawVertex), static_cast<int>(vertices.size()),
                                 geometry_.indices.data() + range.first, static_cast<int>(n), sizeof(uint32_t)) == 0;
}

void SdlFrameRenderer::PrepareGeometry(const DrawList& list, const TextureRegistry& textures, int width, int height,
                                       const PixelRect* region) {
    const std::vector<DrawVertex>& vertices =
        clipper_.Clip(list, static_cast<float>(width), static_cast<float>(height), keepFrames_);
    if (keepFrames_) {
        BuildExactGeometry(list, vertices, textures, region, geometry_);
        return;
    }
    // A graphics card's frame is not kept: nothing is drawn again in parts.
    geometry_.vertices.assign(vertices.begin(), vertices.end());
    // The list's own indices are used with the clipped vertices, so the ranges are simply those of
    // the commands. Blur commands get an entry too, which keeps ranges and commands in step.
    geometry_.indices.assign(list.indices.begin(), list.indices.end());
    geometry_.ranges.clear();
    for (const DrawCommand& cmd : list.commands) geometry_.ranges.push_back({cmd.firstIndex, cmd.indexCount});
}

bool SdlFrameRenderer::DrawCommands(const DrawList& list, const TextureRegistry& textures, int width, int height,
                                    bool offscreen) {
    bool ok = true;
    for (size_t i = 0; i < list.commands.size() && i < geometry_.ranges.size(); ++i) {
        const DrawCommand& cmd = list.commands[i];
        if (cmd.kind == DrawCommand::Kind::BlurBackdrop) {
            // The blur works on frameTarget_ itself, so what earlier commands drew must already be
            // there. Without an offscreen target the command is skipped.
            if (offscreen) ok = blur_.Apply(frameTarget_, width, height, cmd.blurStrength) && ok;
            continue;
        }
        SDL_Texture* texture = textures_.Get(textures, cmd.texture);
        // A command whose texture cannot be had is left out without making the frame fail.
        if (!texture) continue;
        const Texture* info = keepFrames_ ? textures.Find(cmd.texture) : nullptr;
        if (info)
            ok = DrawWithFadedCopies(geometry_.ranges[i], texture, *info, textures.Serial()) && ok;
        else
            ok = DrawTriangles(geometry_.ranges[i], texture) && ok;
    }
    return ok;
}

// Walks the range quad by quad and holds back everything that is not a faded copy, so neighbours
// still go out in one call. With three quads of which the second is faded, indices 0 to 5 are
// drawn as triangles, the second as a copy, and 12 to 17 as triangles after the loop.
bool SdlFrameRenderer::DrawWithFadedCopies(const ExactGeometry::Range& range, SDL_Texture* texture,
                                           const Texture& info, uint64_t registrySerial) {
    const std::vector<uint32_t>& indices = geometry_.indices;
    const std::vector<DrawVertex>& vertices = geometry_.vertices;
    const size_t end = std::min<size_t>(indices.size(), size_t{range.first} + range.count);
    const uint64_t now = SDL_GetTicks64();
    bool ok = true;
    size_t pending = range.first;  // the first index not yet drawn
    size_t at = range.first;
    while (at + 3 <= end) {
        const uint32_t b = indices[at];
        // The length test comes first, as IsQuadLayout looks at the six indices from here; the
        // vertex test keeps Recognise from reading past the array.
        const bool quad =
            at + 6 <= end && QuadClipper::IsQuadLayout(&indices[at]) && size_t{b} + 4 <= vertices.size();
        FadedCopies::Quad faded;
        if (!quad || !FadedCopies::Recognise(&vertices[b], info.image.width, info.image.height, faded)) {
            at += quad ? 6 : 3;
            continue;
        }
        // What is pending lies below this quad, so it must be drawn first or the blending order
        // would change.
        if (at > pending)
            ok = DrawTriangles({static_cast<uint32_t>(pending), static_cast<uint32_t>(at - pending)}, texture) && ok;
        // If no copy can be made, the same six indices are drawn as triangles in the same place in
        // the order.
        if (!faded_.Draw(texture, registrySerial, info.id, info.version, faded, now))
            ok = DrawTriangles({static_cast<uint32_t>(at), 6}, texture) && ok;
        at += 6;
        pending = at;
    }
    if (end > pending)
        ok = DrawTriangles({static_cast<uint32_t>(pending), static_cast<uint32_t>(end - pending)}, texture) && ok;
    return ok;
}

bool SdlFrameRenderer::Draw(const DrawList& list, const TextureRegistry& textures) {
    // Clearing lastMoving_ and lastUnchanged_ breaks any run of moving frames: after a whole
    // frame, UseKeptStart needs two moving frames in a row before it makes a picture.
    lastGeometryCalls_ = 0;
    lastWasRegion_ = false;
    lastUsedBase_ = false;
    lastUnchanged_ = 0;
    lastMoving_ = false;
    // A whole frame follows a change of textures or size: the base shows the old ones.
    base_.split = 0;
    if (base_.texture && SDL_GetTicks64() - base_.usedAtMs > kKeepStartMs) DropKeptStart();
    faded_.DropUnused(SDL_GetTicks64(), kKeepStartMs);
    int width = 0, height = 0;
    SDL_SetRenderTarget(renderer_, nullptr);
    OutputSize(width, height);
    if (width <= 0 || height <= 0) return false;

    const bool blurred = HasBlur(list);
    // The blur's pictures are a third of a frame: kept only while a blur is shown.
    if (!blurred) blur_.Clear();
    // The target is created only when a frame is kept or blurred. If that fails, the list is drawn
    // straight to the output, without its blur.
    const bool offscreen = (keepFrames_ || blurred) && EnsureFrameTarget(width, height);
    if (offscreen) SDL_SetRenderTarget(renderer_, frameTarget_);
    const Color& c = list.clearColor;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
    SDL_RenderClear(renderer_);
    PrepareGeometry(list, textures, width, height, nullptr);
    const bool ok = DrawCommands(list, textures, width, height, offscreen);
    // DrawRegion may build on this frame only if it is in frameTarget_ and the renderer is a
    // software one.
    frameKept_ = offscreen && keepFrames_;
    if (offscreen) {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderCopy(renderer_, frameTarget_, nullptr, nullptr);
    }
    return ok;
}

// Decides whether this frame can be drawn over base_ and, when it pays, sets base_ up for the
// list. It draws nothing: a true result means FillKeptStart must still draw the tiles the region
// touches.
bool SdlFrameRenderer::UseKeptStart(const DrawList& list, uint32_t unchangedIndices, bool moving, int width,
                                    int height) {
    const uint64_t now = SDL_GetTicks64();
    // Moving frames in a row with the same start: something glides or fades over a still
    // table (a clock's digits once a second are no reason to keep a picture).
    const bool again = moving && lastMoving_ && unchangedIndices > 0 && unchangedIndices == lastUnchanged_;
    // Stored only after `again` has compared them with this frame's values.
    lastUnchanged_ = unchangedIndices;
    lastMoving_ = moving;
    // The picture may cover less than what is unchanged, but not more: one with split 600 serves a
    // frame whose first 900 indices are unchanged, not one with 300. CommonStart checks the stored
    // list as well, as unchangedIndices is the caller's count.
    const bool current = base_.texture && base_.split > 0 && base_.split <= unchangedIndices &&
                         FrameChange::CommonStart(base_.list, list) >= base_.split;
    // At rest the picture only costs memory: it still serves a still frame it is current
    // for (the ghost hiding at the end of its glide), but is let go as before.
    if (!moving) {
        if (base_.texture && now - base_.usedAtMs > kKeepStartMs) DropKeptStart();
        // The texture is tested again because DropKeptStart may just have destroyed it.
        return current && base_.texture;
    }
    if (!current && !again) {
        if (base_.texture && now - base_.usedAtMs > kKeepStartMs) DropKeptStart();
        return false;
    }
    if (!current) {
        if (base_.texture) {
            int w = 0, h = 0;
            SDL_QueryTexture(base_.texture, nullptr, nullptr, &w, &h);
            if (w != width || h != height) DropKeptStart();
        }
        if (!base_.texture) {
            base_.texture = SDL_CreateTexture(renderer_, targetFormat_, SDL_TEXTUREACCESS_TARGET, width, height);
            // Without a picture the caller fills the region and draws the full list.
            if (!base_.texture) return false;
            SDL_SetTextureBlendMode(base_.texture, SDL_BLENDMODE_NONE);
        }
        // The list is copied because later frames are compared with it, by which time the caller's
        // own may have changed.
        base_.list.clearColor = list.clearColor;
        base_.list.vertices = list.vertices;
        base_.list.indices = list.indices;
        base_.list.commands = list.commands;
        base_.split = unchangedIndices;
        // Rounded up so that a cut-off last tile counts: a width of 1000 gives 1063 / 64 = 16
        // tiles.
        base_.tilesX = (width + ExactGeometry::kTile - 1) / ExactGeometry::kTile;
        base_.tilesY = (height + ExactGeometry::kTile - 1) / ExactGeometry::kTile;
        // No tile is drawn yet; this also voids whatever a reused texture still shows.
        base_.tiles.assign(static_cast<size_t>(base_.tilesX) * base_.tilesY, false);
    }
    // Only moving frames get this far, so a still frame does not lengthen the picture's life.
    base_.usedAtMs = now;
    return true;
}

// Draws into base_ the tiles under `exact` that are not there yet, as one rectangle around them.
// It overwrites geometry_ and leaves base_.texture as the target, so the caller must build its own
// geometry and set its target afterwards.
bool SdlFrameRenderer::FillKeptStart(const DrawList& list, const std::vector<DrawVertex>& vertices,
                                     const TextureRegistry& textures, const PixelRect& exact, int width,
                                     int height) {
    constexpr int kTile = ExactGeometry::kTile;
    // The start rounds down and the end up: x = 100 with width 50 gives tiles 1 and 2, pixels 64
    // to 191.
    const int tx0 = exact.x / kTile, ty0 = exact.y / kTile;
    const int tx1 = std::min(base_.tilesX, (exact.x + exact.width + kTile - 1) / kTile);
    const int ty1 = std::min(base_.tilesY, (exact.y + exact.height + kTile - 1) / kTile);
    // The bounds start inside out, so if no tile is missing they stay so and the test below
    // returns at once.
    int mx0 = tx1, my0 = ty1, mx1 = tx0, my1 = ty0;  // the tiles still to draw
    for (int ty = ty0; ty < ty1; ++ty)
        for (int tx = tx0; tx < tx1; ++tx)
            if (!base_.tiles[static_cast<size_t>(ty) * base_.tilesX + tx]) {
                mx0 = std::min(mx0, tx), mx1 = std::max(mx1, tx + 1);
                my0 = std::min(my0, ty), my1 = std::max(my1, ty + 1);
            }
    if (mx0 >= mx1 || my0 >= my1) return true;
    // The last tiles may reach past the screen, so the far edges are cut to its width and height.
    const PixelRect missing{mx0 * kTile, my0 * kTile, std::min(width, mx1 * kTile) - mx0 * kTile,
                            std::min(height, my1 * kTile) - my0 * kTile};
    const PixelRect fill = ExactRegion(list, vertices, textures, missing, width, height);
    // Only indices before the split go into the picture; the later ones are drawn over it in each
    // frame.
    BuildExactGeometry(list, vertices, textures, &fill, geometry_, {IndexPart::Kind::Before, base_.split});
    SDL_SetRenderTarget(renderer_, base_.texture);
    const SDL_Rect clip{fill.x, fill.y, fill.width, fill.height};
    SDL_RenderSetClipRect(renderer_, &clip);
    const Color& c = list.clearColor;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
    // Clears the old pixels inside the clip, because the geometry need not cover all of them and
    // may blend.
    SDL_RenderFillRect(renderer_, &clip);
    const bool ok = DrawCommands(list, textures, width, height, true);
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Only tiles wholly inside what was drawn are current (the fill is at least `missing`).
    for (int ty = (fill.y + kTile - 1) / kTile; ty < base_.tilesY && ty * kTile + kTile <= fill.y + fill.height; ++ty)
        for (int tx = (fill.x + kTile - 1) / kTile; tx < base_.tilesX && tx * kTile + kTile <= fill.x + fill.width; ++tx)
            base_.tiles[static_cast<size_t>(ty) * base_.tilesX + tx] = ok;
    // The screen's last row and column of tiles may be cut short.
    for (int ty = my0; ty < my1; ++ty)
        for (int tx = mx0; tx < mx1; ++tx) base_.tiles[static_cast<size_t>(ty) * base_.tilesX + tx] = ok;
    // After a failure the tiles were marked as not drawn, so the next region touching them tries
    // again.
    return ok;
}

bool SdlFrameRenderer::DrawRegion(const DrawList& list, const TextureRegistry& textures, const PixelRect& region,
                                  uint32_t unchangedIndices, bool moving) {
    faded_.DropUnused(SDL_GetTicks64(), kKeepStartMs);
    int width = 0, height = 0;
    SDL_SetRenderTarget(renderer_, nullptr);
    OutputSize(width, height);
    // A region is right only over a kept frame of the same size. A blur is given the full frame to
    // work on, so a list with one is drawn whole.
    if (!frameKept_ || !frameTarget_ || width != targetWidth_ || height != targetHeight_ || HasBlur(list))
        return Draw(list, textures);
    const std::vector<DrawVertex>& vertices =
        clipper_.Clip(list, static_cast<float>(width), static_cast<float>(height), keepFrames_);
    lastGeometryCalls_ = 0;
    lastWasRegion_ = true;
    lastUsedBase_ = false;
    const bool layered = UseKeptStart(list, unchangedIndices, moving, width, height);
    // Over the kept start only what lies above it is drawn under the clip: the region need
    // not widen for the felt's stretch beneath.
    const IndexPart drawn = layered ? IndexPart{IndexPart::Kind::From, base_.split} : IndexPart{};
    const PixelRect exact = ExactRegion(list, vertices, textures, region, width, height, drawn);
    lastRegion_ = exact;
    // Nothing on the screen changes, so the kept frame and the output are left alone.
    if (exact.Empty()) return true;
    bool ok = true;
    // Has to come before the next BuildExactGeometry, since both use geometry_, and before the
    // target is set to frameTarget_.
    if (layered) ok = FillKeptStart(list, vertices, textures, exact, width, height);
    BuildExactGeometry(list, vertices, textures, &exact, geometry_, drawn);
    SDL_SetRenderTarget(renderer_, frameTarget_);
    const SDL_Rect clip{exact.x, exact.y, exact.width, exact.height};
    SDL_RenderSetClipRect(renderer_, &clip);
    if (layered) {
        // A plain copy: the same pixel format, no blending.
        ok = SDL_RenderCopy(renderer_, base_.texture, &clip, &clip) == 0 && ok;
        lastUsedBase_ = true;
    } else {
        // RenderClear would ignore the clip: fill the region instead.
        const Color& c = list.clearColor;
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
        SDL_RenderFillRect(renderer_, &clip);
    }
    // Over the kept start, geometry_ holds only what ends after the split, so the same loop over
    // all commands adds just the upper part. The call stands first so that it runs even if an
    // earlier step failed.
    ok = DrawCommands(list, textures, width, height, true) && ok;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);
    // The output still shows the rest of the last frame.
    SDL_RenderCopy(renderer_, frameTarget_, &clip, &clip);
    return ok;
}
