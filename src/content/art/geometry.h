#pragma once
// Plane geometry for the art painter: points, boxes and affine transforms, in float
// pixels with y downwards (as in Image).

#include <algorithm>
#include <cmath>

namespace art {

struct Vec2 {
    float x = 0, y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
constexpr float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

struct Box {
    float x = 0, y = 0, w = 0, h = 0;

    constexpr float Right() const { return x + w; }
    constexpr float Bottom() const { return y + h; }
    constexpr Vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    constexpr bool Empty() const { return w <= 0 || h <= 0; }
    // The box shrunk by d on every side (grown for a negative d).
    constexpr Box Inset(float d) const { return {x + d, y + d, w - 2 * d, h - 2 * d}; }
    // A box of size (w, h) centred on c.
    static constexpr Box Centered(Vec2 c, float w, float h) { return {c.x - w * 0.5f, c.y - h * 0.5f, w, h}; }
};

// x' = a*x + c*y + e, y' = b*x + d*y + f
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
    // First `second`, then this.
    constexpr Affine operator*(const Affine& s) const {
        return {a * s.a + c * s.b, b * s.a + d * s.b, a * s.c + c * s.d, b * s.c + d * s.d,
                a * s.e + c * s.f + e, b * s.e + d * s.f + f};
    }
    constexpr float Determinant() const { return a * d - b * c; }
    // How much the transform stretches lengths at most; sets the flattening tolerance.
    float MaxScale() const {
        return std::max(std::sqrt(a * a + b * b), std::sqrt(c * c + d * d));
    }

    static constexpr Affine Identity() { return {}; }
    static constexpr Affine Translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static constexpr Affine Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Affine Rotate(float radians) {
        const float cs = std::cos(radians), sn = std::sin(radians);
        return {cs, sn, -sn, cs, 0, 0};
    }
    // A half turn around p: the lower corner index of a card.
    static constexpr Affine HalfTurnAround(Vec2 p) { return {-1, 0, 0, -1, 2 * p.x, 2 * p.y}; }
    // Maps box `from` onto box `to` (non-uniform).
    static constexpr Affine BoxToBox(const Box& from, const Box& to) {
        const float sx = from.w != 0 ? to.w / from.w : 1;
        const float sy = from.h != 0 ? to.h / from.h : 1;
        return {sx, 0, 0, sy, to.x - from.x * sx, to.y - from.y * sy};
    }
    // Maps `from` into `to` keeping the aspect ratio, centred.
    static Affine FitCentered(const Box& from, const Box& to) {
        const float sx = from.w > 0 ? to.w / from.w : 1;
        const float sy = from.h > 0 ? to.h / from.h : 1;
        const float s = std::min(sx, sy);
        const Vec2 fc = from.Center(), tc = to.Center();
        return {s, 0, 0, s, tc.x - fc.x * s, tc.y - fc.y * s};
    }
};

}  // namespace art
