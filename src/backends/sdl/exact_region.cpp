#include "backends/sdl/exact_region.h"

#include <algorithm>
#include <cmath>

#include "backends/sdl/quad_clipper.h"
#include "platform/render/texture.h"

namespace {
constexpr int kTile = ExactGeometry::kTile;

bool Whole(float v) { return v == std::floor(v); }
bool PowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }
int FloorTo(int v, int step) { return (v >= 0 ? v / step : -((-v + step - 1) / step)) * step; }
int CeilTo(int v, int step) { return -FloorTo(-v, step); }

// How one axis of a quad may be cut (see the header).
struct AxisFit {
    enum class Kind { Anywhere, OneTexel, Steps, Tiles };
    Kind kind = Kind::Anywhere;
    int step = 1;  // Steps: pixels per texel
};

AxisFit Classify(int d0, int d1, float c0, float c1, float size) {
    const int pixels = d1 - d0;
    const SourceSpan src = SdlSource(c0, c1, size);
    if (src.width <= 1) return {AxisFit::Kind::OneTexel, 1};
    if (pixels > 0) {
        if (src.width == pixels || (src.width > pixels && src.width % pixels == 0)) return {AxisFit::Kind::Anywhere, 1};
        if (pixels % src.width == 0 && PowerOfTwo(pixels / src.width))
            return {AxisFit::Kind::Steps, pixels / src.width};
    }
    return {AxisFit::Kind::Tiles, kTile};
}

// An upright quad of one colour, with its corners on whole pixels, as SDL's software
// renderer copies it: a rectangle of the texture.
struct Quad {
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    float u0 = 0, u1 = 0, v0 = 0, v1 = 0;  // texture coordinates at the corners
    bool mirrored = false;
};

bool ReadQuad(const DrawList& list, const std::vector<DrawVertex>& vertices, size_t at, Quad& q) {
    if (!QuadClipper::IsUprightQuad(list, at)) return false;
    const DrawVertex* v = &vertices[list.indices[at]];
    if (!(v[0].rgba == v[1].rgba && v[0].rgba == v[2].rgba && v[0].rgba == v[3].rgba)) return false;
    for (int i : {0, 2})
        if (!Whole(v[i].x) || !Whole(v[i].y)) return false;
    q.x0 = static_cast<int>(std::lround(std::min(v[0].x, v[1].x)));
    q.x1 = static_cast<int>(std::lround(std::max(v[0].x, v[1].x)));
    q.y0 = static_cast<int>(std::lround(std::min(v[0].y, v[3].y)));
    q.y1 = static_cast<int>(std::lround(std::max(v[0].y, v[3].y)));
    q.u0 = v[0].u, q.u1 = v[1].u, q.v0 = v[0].v, q.v1 = v[3].v;
    q.mirrored = v[1].x < v[0].x || v[3].y < v[0].y || q.u1 < q.u0 || q.v1 < q.v0;
    return q.x1 > q.x0 && q.y1 > q.y0;
}

// Moves the region's ends r0..r1 along one axis so that neither cuts the quad's span
// d0..d1 where it may not. True when one moved.
bool FitAxis(const AxisFit& fit, int d0, int d1, int& r0, int& r1) {
    const bool cutsLow = r0 > d0 && r0 < d1;
    const bool cutsHigh = r1 > d0 && r1 < d1;
    if (!cutsLow && !cutsHigh) return false;
    int low = r0, high = r1;
    switch (fit.kind) {
        case AxisFit::Kind::Anywhere:
        case AxisFit::Kind::OneTexel: return false;
        case AxisFit::Kind::Steps:
            if (cutsLow) low = d0 + FloorTo(r0 - d0, fit.step);
            if (cutsHigh) high = std::min(d1, d0 + CeilTo(r1 - d0, fit.step));
            break;
        case AxisFit::Kind::Tiles:
            if (cutsLow) low = std::max(d0, FloorTo(r0, kTile));
            if (cutsHigh) high = std::min(d1, CeilTo(r1, kTile));
            break;
    }
    const bool moved = low != r0 || high != r1;
    r0 = low;
    r1 = high;
    return moved;
}

struct Span {
    int p0, p1;    // pixels
    float c0, c1;  // texture coordinates
};

// The pieces of one axis of a quad (pixels d0..d1, coordinates c0..c1 of a texture `size`
// texels long): split on the grid where it is tiled, and cut to lo..hi (the region's
// ends, on places ExactRegion allows, or the quad's own). A cut piece's coordinates lie in
// the middle of texels, so the renderer truncates them to exactly the texels meant.
void SplitAxis(const AxisFit& fit, int d0, int d1, float c0, float c1, float size, int lo, int hi,
               std::vector<Span>& out) {
    out.clear();
    lo = std::max(lo, d0);
    hi = std::min(hi, d1);
    if (hi <= lo) return;
    auto at = [size](double texel) { return static_cast<float>((texel + 0.5) / size); };
    if (fit.kind == AxisFit::Kind::OneTexel || (lo == d0 && hi == d1 && fit.kind == AxisFit::Kind::Anywhere)) {
        out.push_back({lo, hi, c0, c1});
        return;
    }
    const SourceSpan src = SdlSource(c0, c1, size);
    if (fit.kind != AxisFit::Kind::Tiles) {
        // Texels per pixel: 1, a whole number, or 1 / a power of two (cut on its steps).
        const double perPixel = static_cast<double>(src.width) / (d1 - d0);
        auto edge = [&](int p) { return p == d0 ? c0 : p == d1 ? c1 : at(src.start + (p - d0) * perPixel); };
        // A stretched copy goes through a temporary picture of its size: in tiles (counted
        // from the quad's corner, on its steps) those stay small and are not mapped afresh
        // from the system in every frame.
        const int tile = fit.kind == AxisFit::Kind::Steps ? kTile : d1 - d0;
        for (int p = lo; p < hi;) {
            const int next = std::min(hi, d0 + (p - d0) / tile * tile + tile);
            out.push_back({p, next, edge(p), edge(next)});
            p = next;
        }
        return;
    }
    const double perPixel = (static_cast<double>(c1) - c0) * size / (d1 - d0);
    auto edge = [&](int p) -> float {
        if (p == d0) return c0;
        if (p == d1) return c1;
        return at(std::round(c0 * static_cast<double>(size) + (p - d0) * perPixel));
    };
    for (int p = lo; p < hi;) {
        const int next = std::min(hi, FloorTo(p, kTile) + kTile);
        Span piece{p, next, edge(p), edge(next)};
        if (SdlSource(piece.c0, piece.c1, size).width < 1) {
            // Stretched beyond a texel per tile: the texel under the tile's middle.
            const double mid = std::floor(c0 * static_cast<double>(size) + ((p + next) * 0.5 - d0) * perPixel);
            piece.c0 = at(mid);
            piece.c1 = at(mid + 1);
        }
        out.push_back(piece);
        p = next;
    }
}
}  // namespace

PixelRect ExactRegion(const DrawList& list, const std::vector<DrawVertex>& vertices, const TextureRegistry& textures,
                      PixelRect region, int screenWidth, int screenHeight, IndexPart part) {
    int x0 = std::max(0, region.x), y0 = std::max(0, region.y);
    int x1 = std::min(screenWidth, region.x + region.width), y1 = std::min(screenHeight, region.y + region.height);
    if (vertices.size() < list.vertices.size()) return region;
    // Widening can bring further quads under an edge: again until nothing moves. The region
    // only grows, so this ends; a few passes are the most seen.
    for (int pass = 0; pass < 32; ++pass) {
        bool moved = false;
        for (const DrawCommand& cmd : list.commands) {
            if (cmd.kind != DrawCommand::Kind::Triangles) continue;
            const Texture* texture = textures.Find(cmd.texture);
            if (!texture) continue;
            const float tw = static_cast<float>(texture->image.width), th = static_cast<float>(texture->image.height);
            const size_t end = std::min<size_t>(list.indices.size(), size_t{cmd.firstIndex} + cmd.indexCount);
            for (size_t at = cmd.firstIndex; at + 6 <= end; at += 6) {
                Quad q;
                if (!part.Takes(at + 6) || !ReadQuad(list, vertices, at, q)) continue;
                if (q.x1 <= x0 || q.x0 >= x1 || q.y1 <= y0 || q.y0 >= y1) continue;  // outside the region
                if (q.mirrored) {
                    if (q.x0 < x0 || q.x1 > x1 || q.y0 < y0 || q.y1 > y1) {
                        x0 = std::min(x0, q.x0), x1 = std::max(x1, q.x1);
                        y0 = std::min(y0, q.y0), y1 = std::max(y1, q.y1);
                        moved = true;
                    }
                    continue;
                }
                moved = FitAxis(Classify(q.x0, q.x1, q.u0, q.u1, tw), q.x0, q.x1, x0, x1) || moved;
                moved = FitAxis(Classify(q.y0, q.y1, q.v0, q.v1, th), q.y0, q.y1, y0, y1) || moved;
            }
        }
        x0 = std::max(0, x0), y0 = std::max(0, y0);
        x1 = std::min(screenWidth, x1), y1 = std::min(screenHeight, y1);
        if (!moved) break;
    }
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

SourceSpan SdlSource(float c0, float c1, float size) {
    SourceSpan s;
    s.start = static_cast<int>(c0 * size);
    s.width = static_cast<int>(c1 * size - static_cast<float>(s.start));
    return s;
}

void BuildExactGeometry(const DrawList& list, const std::vector<DrawVertex>& vertices,
                        const TextureRegistry& textures, const PixelRect* region, ExactGeometry& out,
                        IndexPart part) {
    out.vertices.assign(vertices.begin(), vertices.end());
    out.indices.clear();
    out.ranges.clear();
    const int rx0 = region ? region->x : INT32_MIN / 2, ry0 = region ? region->y : INT32_MIN / 2;
    const int rx1 = region ? region->x + region->width : INT32_MAX / 2;
    const int ry1 = region ? region->y + region->height : INT32_MAX / 2;
    std::vector<Span> xs, ys;
    const bool valid = vertices.size() >= list.vertices.size();
    for (const DrawCommand& cmd : list.commands) {
        ExactGeometry::Range range{static_cast<uint32_t>(out.indices.size()), 0};
        const Texture* texture = textures.Find(cmd.texture);
        const size_t end = std::min<size_t>(list.indices.size(), size_t{cmd.firstIndex} + cmd.indexCount);
        size_t at = cmd.firstIndex;
        while (cmd.kind == DrawCommand::Kind::Triangles && at + 3 <= end) {
            Quad q;
            if (!valid || !texture || at + 6 > end || !ReadQuad(list, vertices, at, q)) {
                if (part.Takes(at + 3))
                    out.indices.insert(out.indices.end(), list.indices.begin() + at, list.indices.begin() + at + 3);
                at += 3;
                continue;
            }
            const size_t quadAt = at;
            at += 6;
            if (!part.Takes(at)) continue;
            if (q.x1 <= rx0 || q.x0 >= rx1 || q.y1 <= ry0 || q.y0 >= ry1) continue;  // not in the region
            const float tw = static_cast<float>(texture->image.width), th = static_cast<float>(texture->image.height);
            if (!q.mirrored) {
                SplitAxis(Classify(q.x0, q.x1, q.u0, q.u1, tw), q.x0, q.x1, q.u0, q.u1, tw, rx0, rx1, xs);
                SplitAxis(Classify(q.y0, q.y1, q.v0, q.v1, th), q.y0, q.y1, q.v0, q.v1, th, ry0, ry1, ys);
            }
            const bool asItIs = q.mirrored || (xs.size() == 1 && ys.size() == 1 && xs[0].p0 == q.x0 &&
                                               xs[0].p1 == q.x1 && ys[0].p0 == q.y0 && ys[0].p1 == q.y1);
            if (asItIs) {
                out.indices.insert(out.indices.end(), list.indices.begin() + quadAt, list.indices.begin() + quadAt + 6);
                continue;
            }
            const DrawVertex base = vertices[list.indices[quadAt]];
            for (const Span& sy : ys)
                for (const Span& sx : xs) {
                    const uint32_t n = static_cast<uint32_t>(out.vertices.size());
                    const float u0 = sx.c0, u1 = sx.c1, v0 = sy.c0, v1 = sy.c1;
                    const float px0 = static_cast<float>(sx.p0), px1 = static_cast<float>(sx.p1);
                    const float py0 = static_cast<float>(sy.p0), py1 = static_cast<float>(sy.p1);
                    out.vertices.push_back({px0, py0, u0, v0, base.rgba});
                    out.vertices.push_back({px1, py0, u1, v0, base.rgba});
                    out.vertices.push_back({px1, py1, u1, v1, base.rgba});
                    out.vertices.push_back({px0, py1, u0, v1, base.rgba});
                    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) out.indices.push_back(n + i);
                }
        }
        range.count = static_cast<uint32_t>(out.indices.size()) - range.first;
        out.ranges.push_back(range);
    }
}
