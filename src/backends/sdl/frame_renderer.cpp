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

Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

bool HasBlur(const DrawList& list) {
    for (const DrawCommand& cmd : list.commands)
        if (cmd.kind == DrawCommand::Kind::BlurBackdrop && cmd.blurStrength > 0) return true;
    return false;
}

// The format of the output, so the copy of the kept frame to it is a plain copy.
Uint32 OutputFormat(SDL_Renderer* renderer) {
    if (SDL_Window* window = SDL_RenderGetWindow(renderer)) {
        const Uint32 format = SDL_GetWindowPixelFormat(window);
        if (format != SDL_PIXELFORMAT_UNKNOWN && SDL_BYTESPERPIXEL(format) == 4) return format;
    }
    return SDL_PIXELFORMAT_ARGB8888;
}
}  // namespace

SdlFrameRenderer::SdlFrameRenderer(SDL_Renderer* renderer)
    : renderer_(renderer), textures_(renderer), blur_(renderer, OutputFormat(renderer)) {
    static_assert(sizeof(DrawVertex::rgba) == sizeof(SDL_Color));
    SDL_RendererInfo info;
    keepFrames_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    targetFormat_ = OutputFormat(renderer_);
}

SdlFrameRenderer::~SdlFrameRenderer() {
    if (frameTarget_) SDL_DestroyTexture(frameTarget_);
}

void SdlFrameRenderer::ResetDeviceObjects() {
    textures_.Clear();
    blur_.Clear();
    if (frameTarget_) SDL_DestroyTexture(frameTarget_);
    frameTarget_ = nullptr;
    targetWidth_ = targetHeight_ = 0;
    frameKept_ = false;
    noTargets_ = false;
}

void SdlFrameRenderer::OutputSize(int& width, int& height) const {
    // With a target set, SDL reports the target's size; the output is what lies behind it.
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    if (target) SDL_SetRenderTarget(renderer_, nullptr);
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) width = height = 0;
    if (target) SDL_SetRenderTarget(renderer_, target);
}

bool SdlFrameRenderer::EnsureFrameTarget(int width, int height) {
    if (frameTarget_ && targetWidth_ == width && targetHeight_ == height) return true;
    if (noTargets_) return false;
    if (frameTarget_) SDL_DestroyTexture(frameTarget_);
    frameTarget_ = SDL_CreateTexture(renderer_, targetFormat_, SDL_TEXTUREACCESS_TARGET, width, height);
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
    if (range.first >= total || vertices.empty()) return true;
    size_t n = std::min<size_t>(range.count, total - range.first);
    n -= n % 3;  // whole triangles only
    if (n == 0) return true;
    const DrawVertex* v = vertices.data();
    const SDL_Color* colors = reinterpret_cast<const SDL_Color*>(&v->rgba);
    int colorStride = sizeof(DrawVertex);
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
            if (offscreen) ok = blur_.Apply(frameTarget_, width, height, cmd.blurStrength) && ok;
            continue;
        }
        SDL_Texture* texture = textures_.Get(textures, cmd.texture);
        if (!texture) continue;
        ok = DrawTriangles(geometry_.ranges[i], texture) && ok;
    }
    return ok;
}

bool SdlFrameRenderer::Draw(const DrawList& list, const TextureRegistry& textures) {
    lastGeometryCalls_ = 0;
    lastWasRegion_ = false;
    int width = 0, height = 0;
    SDL_SetRenderTarget(renderer_, nullptr);
    OutputSize(width, height);
    if (width <= 0 || height <= 0) return false;

    const bool offscreen = (keepFrames_ || HasBlur(list)) && EnsureFrameTarget(width, height);
    if (offscreen) SDL_SetRenderTarget(renderer_, frameTarget_);
    const Color& c = list.clearColor;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
    SDL_RenderClear(renderer_);
    PrepareGeometry(list, textures, width, height, nullptr);
    const bool ok = DrawCommands(list, textures, width, height, offscreen);
    frameKept_ = offscreen && keepFrames_;
    if (offscreen) {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderCopy(renderer_, frameTarget_, nullptr, nullptr);
    }
    return ok;
}

bool SdlFrameRenderer::DrawRegion(const DrawList& list, const TextureRegistry& textures, const PixelRect& region) {
    int width = 0, height = 0;
    SDL_SetRenderTarget(renderer_, nullptr);
    OutputSize(width, height);
    if (!frameKept_ || !frameTarget_ || width != targetWidth_ || height != targetHeight_ || HasBlur(list))
        return Draw(list, textures);
    const std::vector<DrawVertex>& vertices =
        clipper_.Clip(list, static_cast<float>(width), static_cast<float>(height), keepFrames_);
    const PixelRect exact = ExactRegion(list, vertices, textures, region, width, height);
    BuildExactGeometry(list, vertices, textures, &exact, geometry_);
    lastRegion_ = exact;
    lastGeometryCalls_ = 0;
    lastWasRegion_ = true;
    if (exact.Empty()) return true;
    SDL_SetRenderTarget(renderer_, frameTarget_);
    const SDL_Rect clip{exact.x, exact.y, exact.width, exact.height};
    SDL_RenderSetClipRect(renderer_, &clip);
    // RenderClear would ignore the clip: fill the region instead.
    const Color& c = list.clearColor;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
    SDL_RenderFillRect(renderer_, &clip);
    const bool ok = DrawCommands(list, textures, width, height, true);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);
    // The output still shows the rest of the last frame.
    SDL_RenderCopy(renderer_, frameTarget_, &clip, &clip);
    return ok;
}
