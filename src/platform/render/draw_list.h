#pragma once
// The draw list: what one frame shows, as textured, coloured triangles in draw order,
// in screen pixels. The engine fills it from the active scene graph (the table through
// the world camera, then the screen-space roots through the screen camera); a backend
// only uploads textures and draws the commands in order.

#include <cstdint>
#include <typeinfo>
#include <vector>

#include "platform/render/font.h"
#include "platform/render/image.h"

class Engine;

struct DrawVertex {
    float x, y;  // pixels, origin top left
    float u, v;
    uint32_t rgba;  // straight alpha, r in the lowest byte
};

struct DrawCommand {
    enum class Kind { Triangles, BlurBackdrop };
    Kind kind = Kind::Triangles;
    uint32_t texture = 0;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    float blurStrength = 0;  // for BlurBackdrop: 0..1, see BlurRadiusPixels
};

// How far a backdrop blur of a strength (0..1) spreads, in pixels, on a frame of this size:
// full strength is about a fortieth of the short side. Every backend blurs by this.
float BlurRadiusPixels(float strength, int frameWidth, int frameHeight);

struct DrawList {
    Color clearColor{0, 0, 0, 1};
    std::vector<DrawVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<DrawCommand> commands;

    void Clear();
    size_t QuadCount() const { return indices.size() / 6; }
    // Appends a quad; joins the previous command when it uses the same texture.
    void AddQuad(uint32_t texture, const DrawVertex& topLeft, const DrawVertex& topRight,
                 const DrawVertex& bottomRight, const DrawVertex& bottomLeft);
    void AddBlur(float strength);

    // Kept by BuildDrawList between frames, so a frame where nothing new appears allocates
    // nothing: the laid-out glyphs of a text, and what each component type draws.
    struct Scratch {
        std::vector<GlyphQuad> glyphs;
        std::vector<std::pair<const std::type_info*, int>> kinds;
    } scratch;
};

// A backdrop blur is drawn on a graphics card by halving the picture step by step with
// bilinear filtering and doubling it back; this is how many halvings a strength (0..1)
// takes on a frame of this size (1 to 6), so that it spreads a pixel over about
// BlurRadiusPixels, as the software rasteriser does.
int BlurHalvingsFor(float strength, int width, int height);

// Walks the active scene and fills the list (cleared first). Reuses the list's memory,
// so a frame where nothing changed allocates nothing.
void BuildDrawList(Engine& engine, DrawList& out);
