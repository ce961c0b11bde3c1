/*
 * Answers which colour a paint has at a point. A solid paint returns its colour directly; a
 * gradient turns the point into a position t and reads the nearest of 1025 entries sampled
 * beforehand from its stops. The table depends on the stops alone, so code that changes them must
 * call BuildTable again, as WithOpacity does. Copies of a paint share one table.
 */
#include "content/art/paint.h"

#include <algorithm>

namespace art {

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

// White takes the alpha of c, so only the colour channels move: 0.4 with amount 0.5 becomes 0.7.
Color Lighter(Color c, float amount) { return Mix(c, {1, 1, 1, c.a}, amount); }

Color Darker(Color c, float amount) { return Mix(c, {0, 0, 0, c.a}, amount); }

Paint Paint::Linear(Vec2 from, Vec2 to, std::vector<GradientStop> stops) {
    Paint p;
    p.kind_ = Kind::Linear;
    p.p0_ = from;
    p.p1_ = to;
    p.stops_ = std::move(stops);
    // Sample needs the stops in ascending order. The stable sort keeps stops with equal offsets as
    // given, which fixes the direction of a hard colour edge.
    std::stable_sort(p.stops_.begin(), p.stops_.end(),
                     [](const GradientStop& a, const GradientStop& b) { return a.offset < b.offset; });
    // Sample reads the first and last stop unchecked, so an empty list gets one transparent stop.
    if (p.stops_.empty()) p.stops_.push_back({0, Color{0, 0, 0, 0}});
    p.BuildTable();
    return p;
}

void Paint::BuildTable() {
    // Filled as a new table and then swapped in, so copies still holding the old one keep their
    // colours.
    auto table = std::make_shared<std::vector<Color>>(kTableSize + 1);
    for (int i = 0; i <= kTableSize; ++i) (*table)[i] = Sample(static_cast<float>(i) / kTableSize);
    table_ = std::move(table);
}

Paint Paint::Radial(Vec2 center, float rx, float ry, std::vector<GradientStop> stops) {
    Paint p = Linear(center, center, std::move(stops));
    p.kind_ = Kind::Radial;
    // The lower limit keeps At from dividing by zero.
    p.rx_ = std::max(rx, 1e-3f);
    p.ry_ = std::max(ry, 1e-3f);
    return p;
}

Color Paint::Sample(float t) const {
    if (t <= stops_.front().offset) return stops_.front().color;
    if (t >= stops_.back().offset) return stops_.back().color;
    for (size_t i = 1; i < stops_.size(); ++i) {
        const GradientStop& b = stops_[i];
        if (t > b.offset) continue;
        const GradientStop& a = stops_[i - 1];
        const float span = b.offset - a.offset;
        const float u = span > 0 ? (t - a.offset) / span : 1;
        // Premultiplied blend, so a stop fading to transparent does not darken.
        const float alpha = a.color.a + (b.color.a - a.color.a) * u;
        if (alpha <= 0) return {0, 0, 0, 0};
        // Halfway from opaque red to transparent black, alpha is 0.5 and red is 0.5 / 0.5 = 1, so
        // the red stays full.
        const auto ch = [&](float ca, float cb) { return (ca * a.color.a + (cb * b.color.a - ca * a.color.a) * u) / alpha; };
        return {ch(a.color.r, b.color.r), ch(a.color.g, b.color.g), ch(a.color.b, b.color.b), alpha};
    }
    return stops_.back().color;
}

Color Paint::At(float x, float y) const {
    switch (kind_) {
        case Kind::Solid: return solid_;
        case Kind::Linear: {
            const Vec2 d = p1_ - p0_;
            const float len2 = Dot(d, d);
            // Projects the point onto the gradient line. From (0, 0) to (0, 100), a point at y 25
            // gives t 0.25 and entry 256. Coinciding ends give t 0.
            const float t = len2 > 0 ? Dot(Vec2{x, y} - p0_, d) / len2 : 0;
            return (*table_)[static_cast<size_t>(std::clamp(t, 0.0f, 1.0f) * kTableSize + 0.5f)];
        }
        case Kind::Radial: {
            const float dx = (x - p0_.x) / rx_, dy = (y - p0_.y) / ry_;
            const float t = std::sqrt(dx * dx + dy * dy);
            return (*table_)[static_cast<size_t>(std::min(t, 1.0f) * kTableSize + 0.5f)];
        }
    }
    return solid_;
}

Paint Paint::WithOpacity(float opacity) const {
    Paint p = *this;
    p.solid_.a *= opacity;
    for (GradientStop& s : p.stops_) s.color.a *= opacity;
    // The copy still shares the old table at this point. A solid paint has no stops to sample.
    if (p.kind_ != Kind::Solid) p.BuildTable();
    return p;
}

}  // namespace art
