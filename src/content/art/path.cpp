/*
 * Stores an outline as two lists, verbs and the points they use, and turns it into shapes,
 * transformed or reversed copies and polylines. The building calls share open_, which tells
 * whether a sub-path is running; a drawing call without one writes a Move first, so every stored
 * sub-path begins with Move. Readers walk the verbs and step through the points by PointCount.
 * Shape helpers, Append and Reversed go through the same building calls and so keep that rule.
 * Flatten then gives the polylines that other code can measure or stroke.
 */
#include "content/art/path.h"
#include "platform/math_constants.h"

#include <cmath>
#include <limits>

namespace art {

namespace {


// How far a verb moves the index into points_. A loop over verbs_ must advance by it even for a
// verb it ignores, or later verbs read the wrong points.
int PointCount(Path::Verb v) {
    switch (v) {
        case Path::Verb::Move:
        case Path::Verb::Line: return 1;
        case Path::Verb::Quad: return 2;
        case Path::Verb::Cubic: return 3;
        case Path::Verb::Close: return 0;
    }
    return 0;
}

// Segments needed so a curve with this control-polygon bend stays within tolerance.
int Subdivisions(float bend, float tolerance) {
    // The error falls with the square of the step count, hence the root. A bend of 18 with
    // tolerance 0.1 gives sqrt(22.5) * 2 = 9.5, so 10 steps; no bend gives 0, raised to 1 so the
    // end point is still emitted.
    const int n = static_cast<int>(std::ceil(std::sqrt(bend / (8.0f * tolerance)) * 2.0f));
    return std::clamp(n, 1, 256);
}

}  // namespace

void Path::EnsureStarted(Vec2 p) {
    if (!open_) MoveTo(p);
}

Path& Path::MoveTo(Vec2 p) {
    verbs_.push_back(Verb::Move);
    points_.push_back(p);
    open_ = true;
    start_ = p;
    return *this;
}

// With no sub-path running, the point becomes a start and no segment is stored. After Close, the
// next line therefore begins at p, not at the closed sub-path's first point.
Path& Path::LineTo(Vec2 p) {
    if (!open_) return MoveTo(p);
    verbs_.push_back(Verb::Line);
    points_.push_back(p);
    return *this;
}

Path& Path::QuadTo(Vec2 control, Vec2 p) {
    EnsureStarted(control);
    verbs_.push_back(Verb::Quad);
    points_.push_back(control);
    points_.push_back(p);
    return *this;
}

Path& Path::CubicTo(Vec2 c1, Vec2 c2, Vec2 p) {
    EnsureStarted(c1);
    verbs_.push_back(Verb::Cubic);
    points_.push_back(c1);
    points_.push_back(c2);
    points_.push_back(p);
    return *this;
}

// Repeated calls, or a call on an empty path, add nothing, so each Close verb ends exactly one
// sub-path.
Path& Path::Close() {
    if (open_) {
        verbs_.push_back(Verb::Close);
        open_ = false;
    }
    return *this;
}

Path& Path::AddRect(const Box& b) {
    open_ = false;
    MoveTo({b.x, b.y});
    LineTo({b.Right(), b.y});
    LineTo({b.Right(), b.Bottom()});
    LineTo({b.x, b.Bottom()});
    return Close();
}

Path& Path::AddRoundedRect(const Box& b, float radius) {
    // A corner may take at most half the shorter side: a 100 x 40 box with radius 30 gets 20, and
    // its short sides become half circles.
    const float r = std::clamp(radius, 0.0f, std::min(b.w, b.h) * 0.5f);
    if (r <= 0) return AddRect(b);
    // Control distance that makes a quarter cubic look like a circle.
    const float k = r * 0.5523f;
    const float l = b.x, t = b.y, rt = b.Right(), bt = b.Bottom();
    open_ = false;
    MoveTo({l + r, t});
    LineTo({rt - r, t});
    CubicTo({rt - r + k, t}, {rt, t + r - k}, {rt, t + r});
    LineTo({rt, bt - r});
    CubicTo({rt, bt - r + k}, {rt - r + k, bt}, {rt - r, bt});
    LineTo({l + r, bt});
    CubicTo({l + r - k, bt}, {l, bt - r + k}, {l, bt - r});
    LineTo({l, t + r});
    CubicTo({l, t + r - k}, {l + r - k, t}, {l + r, t});
    return Close();
}

// Four quarter cubics run from the rightmost point down, left, up and back. The last ends on the
// start, so a flattened ellipse holds that point twice.
Path& Path::AddEllipse(Vec2 c, float rx, float ry) {
    const float kx = rx * 0.5523f, ky = ry * 0.5523f;
    open_ = false;
    MoveTo({c.x + rx, c.y});
    CubicTo({c.x + rx, c.y + ky}, {c.x + kx, c.y + ry}, {c.x, c.y + ry});
    CubicTo({c.x - kx, c.y + ry}, {c.x - rx, c.y + ky}, {c.x - rx, c.y});
    CubicTo({c.x - rx, c.y - ky}, {c.x - kx, c.y - ry}, {c.x, c.y - ry});
    CubicTo({c.x + kx, c.y - ry}, {c.x + rx, c.y - ky}, {c.x + rx, c.y});
    return Close();
}

Path& Path::AddPolygon(const std::vector<Vec2>& pts) {
    if (pts.size() < 2) return *this;
    open_ = false;
    MoveTo(pts[0]);
    for (size_t i = 1; i < pts.size(); ++i) LineTo(pts[i]);
    return Close();
}

Path& Path::ArcTo(Vec2 center, float r, float a0, float a1) {
    const Vec2 first{center.x + r * std::cos(a0), center.y + r * std::sin(a0)};
    LineTo(first);
    const float sweep = a1 - a0;
    // Each cubic covers at most about a quarter turn. The 1e-4 keeps rounding from adding a piece:
    // a half circle gives 2 - 0.0001, which rounds up to 2. A zero sweep still gets one piece.
    const int pieces = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / (kPiF * 0.5f) - 1e-4f)));
    const float step = sweep / pieces;
    // Cubic handle length for an arc of `step` radians.
    const float k = 4.0f / 3.0f * std::tan(step / 4.0f) * r;
    float a = a0;
    for (int i = 0; i < pieces; ++i) {
        const float b = a + step;
        const Vec2 p0{center.x + r * std::cos(a), center.y + r * std::sin(a)};
        const Vec2 p3{center.x + r * std::cos(b), center.y + r * std::sin(b)};
        // The handles lie along the tangents (-sin, cos) at both ends. When the angle falls, step
        // and k are negative, which turns the handles round too.
        const Vec2 c1{p0.x - k * std::sin(a), p0.y + k * std::cos(a)};
        const Vec2 c2{p3.x + k * std::sin(b), p3.y - k * std::cos(b)};
        CubicTo(c1, c2, p3);
        a = b;
    }
    return *this;
}

Path& Path::Append(const Path& other) { return Append(other, Affine::Identity()); }

Path& Path::Append(const Path& other, const Affine& xf) {
    open_ = false;  // the appended outline starts its own sub-path
    size_t pi = 0;
    for (Verb v : other.verbs_) {
        const int n = PointCount(v);
        Vec2 p[3];
        for (int i = 0; i < n; ++i) p[i] = xf.Apply(other.points_[pi + i]);
        pi += n;
        // Replaying the verbs leaves open_ as the other path had it, so after an unclosed outline
        // the next LineTo continues that outline.
        switch (v) {
            case Verb::Move: MoveTo(p[0]); break;
            case Verb::Line: LineTo(p[0]); break;
            case Verb::Quad: QuadTo(p[0], p[1]); break;
            case Verb::Cubic: CubicTo(p[0], p[1], p[2]); break;
            case Verb::Close: Close(); break;
        }
    }
    return *this;
}

Path Path::Transformed(const Affine& xf) const {
    Path out;
    out.Append(*this, xf);
    return out;
}

Path Path::Reversed() const {
    // Split into sub-paths; each keeps its segments as (verb, points ending at the end point).
    struct Segment {
        Verb verb;
        Vec2 p[3];
    };
    struct Sub {
        Vec2 start;
        std::vector<Segment> segments;
        bool closed = false;
    };
    std::vector<Sub> subs;
    size_t pi = 0;
    for (Verb v : verbs_) {
        const int n = PointCount(v);
        if (v == Verb::Move) {
            subs.push_back({points_[pi], {}, false});
        } else if (v == Verb::Close) {
            if (!subs.empty()) subs.back().closed = true;
        } else if (!subs.empty()) {
            Segment s{v, {}};
            for (int i = 0; i < n; ++i) s.p[i] = points_[pi + i];
            subs.back().segments.push_back(s);
        }
        pi += n;
    }

    Path out;
    for (const Sub& sub : subs) {
        // The reversed walk starts where the original ended.
        std::vector<Vec2> ends{sub.start};
        // ends[i] is where segment i begins and ends[i + 1] where it stops. For Move A, Line B,
        // Quad C D the list is A, B, D, and the copy becomes Move D, Quad C B, Line A.
        for (const Segment& s : sub.segments) ends.push_back(s.p[PointCount(s.verb) - 1]);
        out.MoveTo(ends.back());
        for (size_t i = sub.segments.size(); i-- > 0;) {
            const Segment& s = sub.segments[i];
            const Vec2 to = ends[i];
            switch (s.verb) {
                case Verb::Line: out.LineTo(to); break;
                case Verb::Quad: out.QuadTo(s.p[0], to); break;
                // Walked backwards, a cubic meets its second handle first.
                case Verb::Cubic: out.CubicTo(s.p[1], s.p[0], to); break;
                default: break;
            }
        }
        if (sub.closed) out.Close();
    }
    return out;
}

Box Path::Bounds() const {
    if (points_.empty()) return {};
    float x0 = std::numeric_limits<float>::max(), y0 = x0;
    float x1 = -x0, y1 = -x0;
    for (Vec2 p : points_) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

std::vector<Contour> Path::Flatten(float tolerance) const {
    tolerance = std::max(tolerance, 0.01f);
    std::vector<Contour> out;
    Vec2 last;
    size_t pi = 0;
    auto current = [&]() -> Contour& {
        if (out.empty()) out.push_back({{last}, false});
        return out.back();
    };
    for (Verb v : verbs_) {
        const int n = PointCount(v);
        const Vec2* p = n > 0 ? &points_[pi] : nullptr;
        pi += n;
        switch (v) {
            case Verb::Move:
                out.push_back({{p[0]}, false});
                last = p[0];
                break;
            case Verb::Line:
                current().points.push_back(p[0]);
                last = p[0];
                break;
            case Verb::Quad: {
                const Vec2 p0 = last;
                const float bend = (p0 - p[0] * 2 + p[1]).Length();
                const int steps = Subdivisions(bend, tolerance);
                Contour& c = current();
                // Starts at 1 because the contour already ends in p0; the last step has t = 1 and
                // lands on the end point.
                for (int i = 1; i <= steps; ++i) {
                    const float t = static_cast<float>(i) / steps, u = 1 - t;
                    c.points.push_back(p0 * (u * u) + p[0] * (2 * u * t) + p[1] * (t * t));
                }
                last = p[1];
                break;
            }
            case Verb::Cubic: {
                const Vec2 p0 = last;
                // A cubic's second derivative reaches six times the larger control difference, so
                // n steps err by up to 0.75 * difference / n^2. The factor 1.5 makes Subdivisions
                // pick the n where that equals the tolerance.
                const float bend = std::max((p0 - p[0] * 2 + p[1]).Length(), (p[0] - p[1] * 2 + p[2]).Length()) * 1.5f;
                const int steps = Subdivisions(bend, tolerance);
                Contour& c = current();
                for (int i = 1; i <= steps; ++i) {
                    const float t = static_cast<float>(i) / steps, u = 1 - t;
                    c.points.push_back(p0 * (u * u * u) + p[0] * (3 * u * u * t) + p[1] * (3 * u * t * t) +
                                       p[2] * (t * t * t));
                }
                last = p[2];
                break;
            }
            case Verb::Close:
                if (!out.empty()) {
                    // The start is not pushed again; whoever uses the contour adds the closing
                    // edge when this flag is set.
                    out.back().closed = true;
                    last = out.back().points.front();
                }
                break;
        }
    }
    return out;
}

}  // namespace art
