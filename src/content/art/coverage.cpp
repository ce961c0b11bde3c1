#include "content/art/coverage.h"

#include <cmath>
#include <limits>

namespace art {

namespace {

float SignedArea(const std::vector<Vec2>& pts) {
    float a = 0;
    for (size_t i = 0, n = pts.size(); i < n; ++i) a += Cross(pts[i], pts[(i + 1) % n]);
    return a * 0.5f;
}

// Accumulates the signed area that edges sweep: prefix sums along a row give coverage.
class Accumulator {
public:
    Accumulator(int w, int h) : w_(w), h_(h), stride_(w + 2), cells_(static_cast<size_t>(stride_) * h, 0.0f) {}

    void Edge(Vec2 p0, Vec2 p1) {
        if (p0.y == p1.y) return;
        float dir = 1;
        if (p0.y > p1.y) {
            std::swap(p0, p1);
            dir = -1;
        }
        const float dxdy = (p1.x - p0.x) / (p1.y - p0.y);
        const int rowFirst = std::max(0, static_cast<int>(std::floor(p0.y)));
        const int rowEnd = std::min(h_, static_cast<int>(std::ceil(p1.y)));
        for (int row = rowFirst; row < rowEnd; ++row) {
            const float top = std::max(static_cast<float>(row), p0.y);
            const float bottom = std::min(static_cast<float>(row + 1), p1.y);
            if (bottom <= top) continue;
            const float xa = p0.x + (top - p0.y) * dxdy;
            const float xb = p0.x + (bottom - p0.y) * dxdy;
            RowPiece(&cells_[static_cast<size_t>(row) * stride_], std::min(xa, xb), std::max(xa, xb),
                     (bottom - top) * dir);
        }
    }

    // Turns the accumulated areas into coverage, row by row.
    void Resolve(std::vector<float>& out) const {
        out.assign(static_cast<size_t>(w_) * h_, 0.0f);
        for (int y = 0; y < h_; ++y) {
            const float* c = &cells_[static_cast<size_t>(y) * stride_];
            float* o = &out[static_cast<size_t>(y) * w_];
            float acc = 0;
            for (int x = 0; x < w_; ++x) {
                acc += c[x];
                const float a = std::fabs(acc);
                o[x] = a < 1e-4f ? 0.0f : std::min(1.0f, a);  // float residue past an edge is no ink
            }
        }
    }

private:
    // An edge piece inside one row, spanning [xl, xr] with signed height d.
    void RowPiece(float* row, float xl, float xr, float d) {
        const float wf = static_cast<float>(w_);
        const float span = xr - xl;
        if (span <= 1e-6f) {
            Deposit(row, xl, d);
            return;
        }
        const float perX = d / span;
        // Everything left of the picture counts in full from column 0 onwards.
        if (xl < 0) {
            const float leftEnd = std::min(xr, 0.0f);
            row[0] += perX * (leftEnd - xl);
            xl = leftEnd;
        }
        xr = std::min(xr, wf);  // right of the picture is never read
        while (xl < xr) {
            const float cellEnd = std::min(xr, std::floor(xl) + 1.0f);
            const float piece = cellEnd - xl;
            Deposit(row, (xl + cellEnd) * 0.5f, perX * piece);
            xl = cellEnd;
        }
    }

    // Area d at mean position x: its own pixel gets the part right of the edge.
    void Deposit(float* row, float x, float d) {
        if (x < 0) {
            row[0] += d;
            return;
        }
        if (x >= static_cast<float>(w_)) return;
        const int cell = static_cast<int>(x);
        const float frac = x - cell;
        row[cell] += d * (1 - frac);
        row[cell + 1] += d * frac;
    }

    int w_, h_, stride_;
    std::vector<float> cells_;
};

}  // namespace

float CoverageMask::Sum() const {
    double s = 0;
    for (float a : alpha) s += a;
    return static_cast<float>(s);
}

CoverageMask Rasterize(const Path& path, int clipWidth, int clipHeight, FillRule rule, int margin, float tolerance) {
    return Rasterize(path.Flatten(tolerance), clipWidth, clipHeight, rule, margin);
}

CoverageMask Rasterize(const std::vector<Contour>& contours, int clipWidth, int clipHeight, FillRule rule,
                       int margin) {
    CoverageMask mask;
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = -minX, maxY = -minX;
    for (const Contour& c : contours) {
        for (Vec2 p : c.points) {
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) return mask;  // a broken outline draws nothing
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
        }
    }
    if (minX > maxX) return mask;
    const int x0 = std::max(0, static_cast<int>(std::floor(minX)) - margin);
    const int y0 = std::max(0, static_cast<int>(std::floor(minY)) - margin);
    const int x1 = std::min(clipWidth, static_cast<int>(std::ceil(maxX)) + 1 + margin);
    const int y1 = std::min(clipHeight, static_cast<int>(std::ceil(maxY)) + 1 + margin);
    if (x1 <= x0 || y1 <= y0) return mask;

    Accumulator acc(x1 - x0, y1 - y0);
    const Vec2 origin{static_cast<float>(x0), static_cast<float>(y0)};
    for (const Contour& c : contours) {
        const size_t n = c.points.size();
        if (n < 3) continue;
        // Union: walk every contour the same way round so overlapping parts add up.
        const bool flip = rule == FillRule::Union && SignedArea(c.points) < 0;
        for (size_t i = 0; i < n; ++i) {
            Vec2 a = c.points[i] - origin, b = c.points[(i + 1) % n] - origin;
            if (flip) std::swap(a, b);
            acc.Edge(a, b);
        }
    }
    mask.x0 = x0;
    mask.y0 = y0;
    mask.width = x1 - x0;
    mask.height = y1 - y0;
    acc.Resolve(mask.alpha);
    return mask;
}

}  // namespace art
