#pragma once
// QuadClipper: prepares the draw list's upright quads for SDL's software renderer, which
// turns each into a copy of a rectangle of the texture:
// - a quad that reaches past the output is cut to it, its texture coordinates alike. The
//   renderer would otherwise scale it into a temporary surface of its whole size before
//   clipping; for a table background wider than the screen that costs milliseconds on
//   every frame, even when only a few digits are drawn again.
// - with snapping on, its edges are rounded to whole pixels. The renderer truncates them,
//   which moves every edge with a fraction of one half or more a pixel to the left (or
//   up) of where the rasteriser and a graphics card put it: a pixel belongs to a quad when
//   its centre lies inside.
// That renderer copies whole texels, so where a cut falls inside a texel the picture at
// the edge may be off by up to one texel.

#include <vector>

#include "platform/render/draw_list.h"

class QuadClipper {
public:
    // The list's vertices, or a copy with the quads prepared as above for an output of
    // width x height pixels. Valid until the next call. Allocates only when a list grows.
    const std::vector<DrawVertex>& Clip(const DrawList& list, float width, float height, bool snapToPixels = false);

    // Whether the six indices from `at` are one quad as DrawList::AddQuad lays it out
    // (top left, top right, bottom right, bottom left), upright, with upright texture
    // coordinates.
    static bool IsUprightQuad(const DrawList& list, size_t at);
    // Whether six indices lay out one quad as DrawList::AddQuad does: b, b+1, b+2, b, b+2, b+3.
    static bool IsQuadLayout(const uint32_t* i) {
        const uint32_t b = i[0];
        return i[1] == b + 1 && i[2] == b + 2 && i[3] == b && i[4] == b + 2 && i[5] == b + 3;
    }

private:
    std::vector<DrawVertex> scratch_;
};
