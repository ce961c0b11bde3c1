#pragma once
// What a fill is painted with: one colour, or a linear or radial gradient of stops.

#include <memory>
#include <vector>

#include "content/art/geometry.h"
#include "platform/render/image.h"

namespace art {

struct GradientStop {
    float offset = 0;  // 0..1 along the gradient
    Color color;
};

class Paint {
public:
    Paint() = default;
    Paint(Color c) : solid_(c) {}  // implicit: a plain colour is the usual paint

    static Paint Solid(Color c) { return Paint(c); }
    static Paint Linear(Vec2 from, Vec2 to, std::vector<GradientStop> stops);
    static Paint Linear(Vec2 from, Vec2 to, Color a, Color b) { return Linear(from, to, {{0, a}, {1, b}}); }
    // An elliptical gradient: offset 0 at the centre, 1 at the radii.
    static Paint Radial(Vec2 center, float rx, float ry, std::vector<GradientStop> stops);

    bool IsSolid() const { return kind_ == Kind::Solid; }
    Color SolidColor() const { return solid_; }
    // A top-to-bottom gradient: every pixel of a row has the same colour.
    bool ConstantAlongRows() const { return kind_ == Kind::Linear && p0_.x == p1_.x; }
    Color At(float x, float y) const;
    // The same paint with every colour's alpha multiplied.
    Paint WithOpacity(float opacity) const;

private:
    enum class Kind { Solid, Linear, Radial };
    Color Sample(float t) const;
    void BuildTable();

    // Gradients are read per pixel: their colours are looked up in a table.
    static constexpr int kTableSize = 1024;

    Kind kind_ = Kind::Solid;
    Color solid_ = Color::Black();
    Vec2 p0_, p1_;
    float rx_ = 1, ry_ = 1;
    std::vector<GradientStop> stops_;
    std::shared_ptr<const std::vector<Color>> table_;
};

// Colour helpers for building palettes.
Color Mix(Color a, Color b, float t);
Color WithAlpha(Color c, float a);
Color Lighter(Color c, float amount);  // towards white
Color Darker(Color c, float amount);   // towards black

}  // namespace art
