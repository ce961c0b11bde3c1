#pragma once
// The software renderer's geometry, laid out so that a kept frame drawn again only in a
// region is, pixel for pixel, the frame a whole redraw gives.
//
// SDL's software renderer copies a stretched quad that its clip cuts with a source
// rectangle worked out afresh from the cut and rounded to whole texels: the stretch then
// starts at another texel than in the whole frame, and where a panel is stretched from a
// sliver it may start beside the sliver, on what lies next to it in the atlas (nothing: the
// felt shows through). So the renderer's clip is never left to cut a stretched copy:
// - along an axis where a quad is not stretched, shows one texel, is shrunk a whole number
//   of times or stretched a power of two times from whole texels, a cut on a texel's edge
//   samples what the whole quad samples: the region's edges move onto such edges and the
//   quad is cut to the region here, with exact texture coordinates (a stretched one also
//   into tiles of its steps, so SDL's temporary picture of a stretched copy stays small);
// - along any other axis the quad is split into tiles of a fixed grid, in every frame, and
//   the region's edges move onto the grid;
// - a mirrored copy goes through a temporary picture of its own: a region reaching into
//   one takes it whole.
// Quads of more than one colour are drawn as triangles, whose pixels do not depend on the
// clip, and are left as they are.

#include <cstdint>
#include <vector>

#include "backends/common/frame_change.h"
#include "platform/render/draw_list.h"

class TextureRegistry;

struct ExactGeometry {
    static constexpr int kTile = 64;  // pixels

    struct Range {
        uint32_t first = 0, count = 0;
    };
    std::vector<DrawVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<Range> ranges;  // one per command of the list: its indices here
};

// Which of the list's quads and triangles to take, by where their indices end: all, those
// that end by `split` (the part of a frame that stays as it was), or the others.
struct IndexPart {
    enum class Kind { All, Before, From };
    Kind kind = Kind::All;
    uint32_t split = 0;
    bool Takes(size_t end) const { return kind == Kind::All || (kind == Kind::Before) == (end <= split); }
};

// SDL's software renderer turns a quad's texture coordinates (c0..c1 along an axis of a
// texture `size` texels long) into a rectangle of whole texels so: the start truncated,
// the width the end less the start, truncated.
struct SourceSpan {
    int start = 0, width = 0;
};
SourceSpan SdlSource(float c0, float c1, float size);

// The region widened as above for the list's vertices as the renderer hands them over
// (after QuadClipper: cut to the screen, edges on whole pixels), within the screen. Only
// the quads of `part` are drawn under the clip: the rest comes from a plain copy of a kept
// picture, which any edge cuts exactly.
PixelRect ExactRegion(const DrawList& list, const std::vector<DrawVertex>& vertices, const TextureRegistry& textures,
                      PixelRect region, int screenWidth, int screenHeight, IndexPart part = {});

// The geometry to draw: quads split into tiles where needed and, with a region (one that
// ExactRegion gave), cut to it; quads wholly outside the region are left out. Reuses the
// memory of `out`.
void BuildExactGeometry(const DrawList& list, const std::vector<DrawVertex>& vertices,
                        const TextureRegistry& textures, const PixelRect* region, ExactGeometry& out,
                        IndexPart part = {});
