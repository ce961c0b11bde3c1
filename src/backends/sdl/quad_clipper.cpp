/*
 * Walks a draw list six indices at a time and rewrites the corners of upright quads that stick out
 * of the output or, with snapping on, lie off whole pixels. The vertices are copied into scratch_
 * at the first quad that needs a change; a list that needs none comes back as its own vertices, so
 * the result may live in the clipper or in the caller's list. Vertices keep their places in the
 * array, so the list's indices fit either result.
 */
#include "backends/sdl/quad_clipper.h"

#include <algorithm>
#include <cmath>

namespace {
bool SticksOut(const DrawVertex& topLeft, const DrawVertex& bottomRight, float width, float height) {
    const float x0 = std::min(topLeft.x, bottomRight.x), x1 = std::max(topLeft.x, bottomRight.x);
    const float y0 = std::min(topLeft.y, bottomRight.y), y1 = std::max(topLeft.y, bottomRight.y);
    return x0 < 0 || y0 < 0 || x1 > width || y1 > height;
}

// Moves the ends of the span a..b (with texture coordinates ta..tb) to new places,
// keeping the picture where it was between them. Coordinates stay within the sprite's
// own (a rounded edge must not reach into its neighbour in the atlas).
void Reshape(float& a, float& b, float& ta, float& tb, float na, float nb) {
    const float span = b - a;
    // A span of almost no length, or NaN, stays as it is, since the lines below divide by it.
    if (!(std::fabs(span) > 1e-6f)) return;
    const float lo = std::min(ta, tb), hi = std::max(ta, tb);
    // For example, -10..30 with texture 0..1, cut to 0..30, gives ua = 10 / 40 = 0.25 and ub = 1.
    // Both are worked out before a and ta are overwritten.
    const float ua = std::clamp(ta + (tb - ta) * (na - a) / span, lo, hi);
    const float ub = std::clamp(ta + (tb - ta) * (nb - a) / span, lo, hi);
    a = na;
    b = nb;
    ta = ua;
    tb = ub;
}

bool Whole(float v) { return v == std::floor(v); }
}  // namespace

bool QuadClipper::IsUprightQuad(const DrawList& list, size_t at) {
    if (at + 6 > list.indices.size()) return false;
    if (!IsQuadLayout(&list.indices[at])) return false;
    const uint32_t b = list.indices[at];
    // Widened first, so that b + 4 cannot wrap round in 32 bits and pass the check.
    if (size_t{b} + 4 > list.vertices.size()) return false;
    const DrawVertex* v = &list.vertices[b];
    return v[0].y == v[1].y && v[2].y == v[3].y && v[0].x == v[3].x && v[1].x == v[2].x && v[0].v == v[1].v &&
           v[2].v == v[3].v && v[0].u == v[3].u && v[1].u == v[2].u;
}

const std::vector<DrawVertex>& QuadClipper::Clip(const DrawList& list, float width, float height, bool snapToPixels) {
    bool copied = false;
    for (size_t at = 0; at + 6 <= list.indices.size(); at += 6) {
        if (!IsUprightQuad(list, at)) continue;
        const uint32_t b = list.indices[at];
        const DrawVertex& topLeft = list.vertices[b];
        const DrawVertex& bottomRight = list.vertices[b + 2];
        const bool cut = SticksOut(topLeft, bottomRight, width, height);
        const bool snap = snapToPixels && !(Whole(topLeft.x) && Whole(topLeft.y) && Whole(bottomRight.x) &&
                                            Whole(bottomRight.y));
        if (!cut && !snap) continue;
        if (!copied) {
            scratch_ = list.vertices;
            copied = true;
        }
        DrawVertex* v = &scratch_[b];
        float x0 = v[0].x, x1 = v[1].x, y0 = v[0].y, y1 = v[3].y;
        float u0 = v[0].u, u1 = v[1].u, t0 = v[0].v, t1 = v[3].v;
        float nx0 = std::clamp(x0, 0.0f, width), nx1 = std::clamp(x1, 0.0f, width);
        float ny0 = std::clamp(y0, 0.0f, height), ny1 = std::clamp(y1, 0.0f, height);
        // Rounding follows the clamp: 10.5 goes to 11, and a thin quad from 3.1 to 3.4 collapses
        // to 3..3.
        if (snapToPixels) {
            nx0 = std::round(nx0);
            nx1 = std::round(nx1);
            ny0 = std::round(ny0);
            ny1 = std::round(ny1);
        }
        Reshape(x0, x1, u0, u1, nx0, nx1);
        Reshape(y0, y1, t0, t1, ny0, ny1);
        v[0].x = v[3].x = x0;
        v[1].x = v[2].x = x1;
        v[0].y = v[1].y = y0;
        v[2].y = v[3].y = y1;
        v[0].u = v[3].u = u0;
        v[1].u = v[2].u = u1;
        v[0].v = v[1].v = t0;
        v[2].v = v[3].v = t1;
    }
    return copied ? scratch_ : list.vertices;
}
