#pragma once
// Vector outlines: sub-paths of lines and quadratic or cubic Bezier curves, plus the
// usual shapes. A path is only geometry; Canvas fills or strokes it.

#include <cstdint>
#include <vector>

#include "content/art/geometry.h"

namespace art {

// A flattened sub-path: the polyline that follows the curves within the tolerance.
struct Contour {
    std::vector<Vec2> points;
    bool closed = false;
};

class Path {
public:
    enum class Verb : uint8_t { Move, Line, Quad, Cubic, Close };

    Path& MoveTo(Vec2 p);
    Path& LineTo(Vec2 p);
    Path& QuadTo(Vec2 control, Vec2 p);
    Path& CubicTo(Vec2 c1, Vec2 c2, Vec2 p);
    Path& Close();

    // Closed shapes, all with the same winding (clockwise on screen), so that
    // shapes added to one path add up.
    Path& AddRect(const Box& box);
    Path& AddRoundedRect(const Box& box, float radius);
    Path& AddEllipse(Vec2 center, float rx, float ry);
    Path& AddCircle(Vec2 center, float r) { return AddEllipse(center, r, r); }
    Path& AddPolygon(const std::vector<Vec2>& points);
    // A circular arc from angle a0 to a1 (radians, clockwise on screen for a1 > a0).
    // Continues the current sub-path with a line to the arc's start, or starts one.
    Path& ArcTo(Vec2 center, float r, float a0, float a1);
    Path& Append(const Path& other);
    Path& Append(const Path& other, const Affine& transform);

    Path Transformed(const Affine& transform) const;
    // The same outline walked the other way round: a hole when appended to a shape.
    Path Reversed() const;

    bool Empty() const { return verbs_.empty(); }
    // Bounds of all points, control points included (never smaller than the outline).
    Box Bounds() const;

    // Polylines within `tolerance` pixels of the curves.
    std::vector<Contour> Flatten(float tolerance = 0.1f) const;

    const std::vector<Vec2>& Points() const { return points_; }

private:
    void EnsureStarted(Vec2 p);

    std::vector<Verb> verbs_;
    std::vector<Vec2> points_;
    bool open_ = false;  // a sub-path is in progress
    Vec2 start_;         // its first point
};

}  // namespace art
