#pragma once
// WebGlRenderer: draws the engine's draw list through WebGL (1 or 2, as the browser has).
//
// One program draws every triangle command straight from the list's arrays (positions in
// pixels, the texture times the vertex colour, straight alpha). A frame with a backdrop
// blur is drawn into a texture so the blur can read what is drawn so far: the picture is
// halved step by step with bilinear filtering and doubled back the same way, the number of
// halvings following the strength, so full strength spreads a pixel over about a fortieth
// of the short side of the screen, as on the desktop. Textures are uploaded when their
// version changes. A lost context is made again from the engine's pixels, which the page
// keeps, or has the art drawn again where it freed them (pixel_release.h).

#include <cstdint>
#include <vector>

#include "backends/common/frame_change.h"
#include "platform/render/draw_list.h"

class TextureRegistry;

class WebGlRenderer {
public:
    WebGlRenderer();
    ~WebGlRenderer();
    WebGlRenderer(const WebGlRenderer&) = delete;
    WebGlRenderer& operator=(const WebGlRenderer&) = delete;

    // Makes the programs and buffers in the current context; false when it cannot.
    bool Create();
    // The context is gone with every object in it: forget them without deleting.
    void Lose();

    // Clears to the list's colour and draws the commands at width x height pixels; with a
    // region (pixels from the top left), only there, over the frame the canvas kept. A frame
    // with a blur is drawn whole.
    void Draw(const DrawList& list, const TextureRegistry& textures, int width, int height,
              const PixelRect* region = nullptr);

    // True when a texture the list draws with is new or changed since it was uploaded.
    bool NeedsUploads(const DrawList& list, const TextureRegistry& textures) const;

    // Uploads the texture now if it is new or changed (before a list draws with it).
    void Upload(const TextureRegistry& registry, uint32_t id) {
        if (ready_) TextureFor(registry, id);
    }
    // True when the texture is in the context at the registry's current version.
    bool Holds(const TextureRegistry& registry, uint32_t id) const;

    uint64_t UploadCount() const { return uploads_; }

private:
    struct Target {
        uint32_t texture = 0;
        uint32_t framebuffer = 0;
        int width = 0;
        int height = 0;
    };
    struct TextureEntry {
        uint32_t name = 0;
        uint32_t version = 0;
        bool failed = false;
    };

    uint32_t TextureFor(const TextureRegistry& registry, uint32_t id);
    bool EnsureTarget(Target& target, int width, int height);
    void DeleteTarget(Target& target);
    void Blur(int width, int height, float strength);
    // Draws a texture over the whole of the bound framebuffer (width x height).
    void Copy(uint32_t texture, int width, int height);
    void UseQuadProgram(int width, int height);
    void DeleteAll();

    bool ready_ = false;
    uint32_t quadProgram_ = 0;
    uint32_t copyProgram_ = 0;
    int quadScreen_ = -1;   // uniform locations
    int quadTexture_ = -1;
    int copyTexture_ = -1;
    uint32_t vertexBuffer_ = 0;
    uint32_t indexBuffer_ = 0;
    uint32_t copyBuffer_ = 0;
    uint64_t registrySerial_ = 0;
    std::vector<TextureEntry> textures_;  // index = id - 1
    Target frame_;
    std::vector<Target> levels_;
    uint64_t uploads_ = 0;
};
