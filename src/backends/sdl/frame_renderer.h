#pragma once
// SdlFrameRenderer: draws the engine's draw list with an SDL_Renderer.
//
// Each triangle command is one SDL_RenderGeometryRaw call straight from the list's own
// arrays. A frame with a blur is drawn into a target texture, so the blur can read what
// is drawn so far, and then copied to the output. The software renderer draws every frame
// so and keeps it: a frame that changed in one region (a clock's digits) is drawn again
// only there, since on the processor a whole frame is costly (a graphics card draws a
// whole frame for next to nothing, and its output is not kept between frames). Where the
// same start of the list stays put frame after frame while what is drawn after it moves
// (a hint's ghost card gliding over the piles), that start is kept as a picture of its own,
// filled in tiles where the changes reach: a frame then copies the region from it and draws
// only the rest of the list there. Textures
// are uploaded through the cache when their version changes. Without render targets,
// frames go straight to the output whole, and a blur is left out.

#include <cstdint>
#include <vector>

#include "backends/sdl/backdrop_blur.h"
#include "backends/common/frame_change.h"
#include "backends/sdl/exact_region.h"
#include "backends/sdl/faded_copies.h"
#include "backends/sdl/quad_clipper.h"
#include "backends/sdl/texture_cache.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Color;
class TextureRegistry;
struct Texture;

class SdlFrameRenderer {
public:
    explicit SdlFrameRenderer(SDL_Renderer* renderer);
    ~SdlFrameRenderer();
    SdlFrameRenderer(const SdlFrameRenderer&) = delete;
    SdlFrameRenderer& operator=(const SdlFrameRenderer&) = delete;

    // Clears the output to the list's colour and draws the commands in order. Does not
    // present. False when the frame could not be drawn completely.
    bool Draw(const DrawList& list, const TextureRegistry& textures);
    // The same, where only the region differs from the frame drawn last; drawn whole when
    // the kept frame cannot be used.
    // `unchangedIndices`: the list's first indices draw what they drew in the last frame;
    // `moving`: the next frame follows at once (something is in motion).
    bool DrawRegion(const DrawList& list, const TextureRegistry& textures, const PixelRect& region,
                    uint32_t unchangedIndices = 0, bool moving = false);
    // The renderer lost its textures (device reset): make everything again.
    void ResetDeviceObjects();

    // The output's size in pixels (the window's drawable size, or the target surface's).
    void OutputSize(int& width, int& height) const;

    SdlTextureCache& Textures() { return textures_; }
    // The software renderer keeps every texture in memory of its own and never loses it.
    bool KeepsTexturesItself() const { return keepFrames_; }
    // Geometry calls of the last frame (one per triangle command).
    int LastGeometryCalls() const { return lastGeometryCalls_; }
    // Whether the last frame was drawn only within a region.
    bool LastWasRegion() const { return lastWasRegion_; }
    // Whether it copied the unchanging start of the list from the kept picture of it.
    bool LastUsedKeptStart() const { return lastUsedBase_; }
    // The pixels the last region redraw drew (the region asked for, widened so that the
    // frame comes out as a whole redraw would draw it).
    const PixelRect& LastRegion() const { return lastRegion_; }
    // The faded copies kept now (a hint's ghost card and its glow while it glides).
    const FadedCopies& Faded() const { return faded_; }

private:
    // The picture of the unchanging start of the list (the base), kept between frames.
    struct KeptStart {
        SDL_Texture* texture = nullptr;
        DrawList list;       // the list whose first `split` indices it shows
        uint32_t split = 0;  // 0: shows nothing yet
        int tilesX = 0, tilesY = 0;
        std::vector<bool> tiles;  // drawn and current, one per kTile square
        uint64_t usedAtMs = 0;
    };
    bool EnsureFrameTarget(int width, int height);
    // Whether this region frame draws from the base, making it anew when the same start
    // stayed put since the last frame.
    bool UseKeptStart(const DrawList& list, uint32_t unchangedIndices, bool moving, int width, int height);
    // Draws the base's start of the list into its tiles under `exact` that are not current.
    bool FillKeptStart(const DrawList& list, const std::vector<DrawVertex>& vertices,
                       const TextureRegistry& textures, const PixelRect& exact, int width, int height);
    void DropKeptStart();
    // The list's geometry as it is drawn (see ExactGeometry), for the whole output or a region.
    void PrepareGeometry(const DrawList& list, const TextureRegistry& textures, int width, int height,
                         const PixelRect* region);
    bool DrawCommands(const DrawList& list, const TextureRegistry& textures, int width, int height, bool offscreen);
    bool DrawTriangles(const ExactGeometry::Range& range, SDL_Texture* texture);
    // The same, with the faded quads among them drawn from faded copies (see FadedCopies).
    bool DrawWithFadedCopies(const ExactGeometry::Range& range, SDL_Texture* texture, const Texture& info,
                             uint64_t registrySerial);

    SDL_Renderer* renderer_;
    SdlTextureCache textures_;
    BackdropBlur blur_;
    FadedCopies faded_;
    QuadClipper clipper_;
    SDL_Texture* frameTarget_ = nullptr;
    int targetWidth_ = 0;
    int targetHeight_ = 0;
    bool frameKept_ = false;  // the target holds the last frame, whole
    bool noTargets_ = false;  // the renderer refused a target: not asked again
    bool keepFrames_ = false; // the software renderer: frames are kept for region redraws
    uint32_t targetFormat_ = 0;
    int lastGeometryCalls_ = 0;
    bool lastWasRegion_ = false;
    PixelRect lastRegion_;
    ExactGeometry geometry_;  // of the frame being drawn
    KeptStart base_;
    bool lastUsedBase_ = false;
    uint32_t lastUnchanged_ = 0;  // of the last region frame
    bool lastMoving_ = false;
    std::vector<SDL_Color> colors_;  // only where the vertex colour bytes differ from SDL_Color
};
