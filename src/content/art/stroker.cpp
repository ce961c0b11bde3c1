/*
 * Flattens the centre line and covers each contour with simple closed pieces: a band per segment,
 * joins between segments and, on open contours, the chosen caps. Repeated points are dropped
 * first, because bands, joins and square caps need a direction between neighbours. The pieces
 * overlap and are not merged here.
 */
#include "content/art/stroker.h"

#include <cmath>

namespace art {

namespace {

// Sharper turns get a round join; gentle ones (flattened curves) a cheap bevel.
constexpr float kRoundJoinCosine = 0.94f;

Vec2 Normal(Vec2 a, Vec2 b, float halfWidth) {
    const Vec2 d = b - a;
    const float len = d.Length();
    if (len <= 0) return {0, 0};
    return {-d.y / len * halfWidth, d.x / len * halfWidth};
}

void AddBand(Path& out, Vec2 a, Vec2 b, Vec2 n) { out.AddPolygon({a + n, b + n, b - n, a - n}); }

void AddJoin(Path& out, Vec2 prev, Vec2 at, Vec2 next, float hw) {
    const Vec2 n1 = Normal(prev, at, hw), n2 = Normal(at, next, hw);
    // Both normals have length hw, so this is the cosine of the turn. The limit of 0.94 is about
    // 20 degrees; a right angle gives 0 and gets a circle.
    const float cosTurn = Dot(n1, n2) / (hw * hw);
    if (cosTurn < kRoundJoinCosine) {
        out.AddCircle(at, hw);
        return;
    }
    // One wedge fills the outer gap and the other falls inside the bands, so the side of the turn
    // needs no test.
    out.AddPolygon({at, at + n1, at + n2});
    out.AddPolygon({at, at - n2, at - n1});
}

std::vector<Vec2> WithoutRepeats(const std::vector<Vec2>& pts, bool closed) {
    std::vector<Vec2> out;
    for (Vec2 p : pts) {
        if (out.empty() || (p - out.back()).Length() > 1e-4f) out.push_back(p);
    }
    // A closed ellipse ends on its start, which would otherwise make a closing segment of no
    // length.
    if (closed && out.size() > 1 && (out.front() - out.back()).Length() <= 1e-4f) out.pop_back();
    return out;
}

}  // namespace

Path StrokeOutline(const Path& centerLine, const StrokeStyle& style, float tolerance) {
    Path out;
    const float hw = style.width * 0.5f;
    if (hw <= 0) return out;
    for (const Contour& c : centerLine.Flatten(tolerance)) {
        const std::vector<Vec2> pts = WithoutRepeats(c.points, c.closed);
        const size_t n = pts.size();
        if (n == 0) continue;
        // A lone point has no direction: it becomes a dot or a square, and nothing for Butt.
        if (n == 1) {
            if (style.cap == LineCap::Round) out.AddCircle(pts[0], hw);
            if (style.cap == LineCap::Square) out.AddRect(Box::Centered(pts[0], style.width, style.width));
            continue;
        }
        // Two points closed would run the same segment twice, so they are stroked as an open line
        // with caps.
        const bool closed = c.closed && n > 2;
        const size_t segments = closed ? n : n - 1;
        for (size_t i = 0; i < segments; ++i) {
            Vec2 a = pts[i], b = pts[(i + 1) % n];
            if (!closed && style.cap == LineCap::Square) {
                const Vec2 d = (b - a) * (hw / (b - a).Length());
                if (i == 0) a = a - d;
                if (i == segments - 1) b = b + d;
            }
            AddBand(out, a, b, Normal(a, b, hw));
        }
        const size_t firstJoin = closed ? 0 : 1;
        const size_t endJoin = closed ? n : n - 1;
        for (size_t i = firstJoin; i < endJoin; ++i) {
            AddJoin(out, pts[(i + n - 1) % n], pts[i], pts[(i + 1) % n], hw);
        }
        if (!closed && style.cap == LineCap::Round) {
            out.AddCircle(pts.front(), hw);
            out.AddCircle(pts.back(), hw);
        }
    }
    return out;
}

}  // namespace art
