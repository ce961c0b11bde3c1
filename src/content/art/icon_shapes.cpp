/*
 * Builds the pictograms as paths in a unit square, with x and y from 0 to 1 and y downwards, and
 * maps them onto the target box just before drawing. Lines go through StrokeUnit; filled shapes
 * are transformed with UnitTo and handed to the canvas. Positions and line widths are therefore
 * shares of the box, and an icon keeps its proportions when the size changes. The functions share
 * no state, and the order of their canvas calls decides what is painted first.
 */
#include "content/art/icon_shapes.h"
#include "platform/math_constants.h"

#include <cmath>

namespace art {

namespace {


Affine UnitTo(const Box& box) { return Affine::BoxToBox({0, 0, 1, 1}, box); }

// A filled arrowhead with its tip at `tip`, pointing along `dir` (unit box units).
Path ArrowHead(Vec2 tip, Vec2 dir, float length, float halfWidth) {
    // `dir` may have any length except zero, since it is divided by that length.
    const float len = dir.Length();
    const Vec2 d = dir * (1.0f / len), n{-d.y, d.x};
    const Vec2 back = tip - d * length;
    Path p;
    p.AddPolygon({tip, back + n * halfWidth, back - n * halfWidth});
    return p;
}

// The path is mapped to pixels before stroking, so the width has to be scaled separately. It
// follows the box width alone: weight 0.1 in a box 48 wide gives 4.8 pixels.
void StrokeUnit(Canvas& canvas, const Path& unitPath, const Box& box, float weight, LineCap cap, const Paint& paint) {
    canvas.Stroke(unitPath.Transformed(UnitTo(box)), {weight * box.w, cap}, paint);
}

}  // namespace

void DrawUndoArrow(Canvas& canvas, const Box& box, const Paint& paint, float weight) {
    Path tail;
    tail.MoveTo({0.3f, 0.36f}).LineTo({0.58f, 0.36f});
    // The half circle runs from straight up to straight down, so it starts at (0.58, 0.36) and
    // ends at (0.58, 0.78), exactly where the two level lines meet it.
    tail.ArcTo({0.58f, 0.57f}, 0.21f, -kPiF * 0.5f, kPiF * 0.5f);
    tail.LineTo({0.3f, 0.78f});
    StrokeUnit(canvas, tail, box, weight, LineCap::Round, paint);
    // The head's back edge lies at x 0.34, beyond the tail's start at 0.3, so the two overlap
    // without a gap.
    canvas.Fill(ArrowHead({0.1f, 0.36f}, {-1, 0}, 0.24f, 0.19f).Transformed(UnitTo(box)), paint);
}

void DrawRecycleArrows(Canvas& canvas, const Box& box, const Paint& paint, float weight) {
    const Vec2 c{0.5f, 0.5f};
    const float r = 0.33f;
    Path arcs, heads;
    // two arcs, each ending in a head that points on round the circle
    for (float start : {-kPiF * 0.95f, kPiF * 0.05f}) {
        // The starts are half a turn apart and each arc covers 0.68 of a half turn, which leaves
        // about 58 degrees after each one for its head.
        const float end = start + kPiF * 0.68f;
        Path arc;
        arc.ArcTo(c, r, start, end);
        arcs.Append(arc);
        const Vec2 at{c.x + r * std::cos(end), c.y + r * std::sin(end)};
        // The tangent of the circle at the arc's end, in the direction of growing angle; it
        // already has length 1. With the tip 0.14 ahead and a head 0.22 long, the back sits 0.08
        // behind the end and hides the line's round cap.
        const Vec2 along{-std::sin(end), std::cos(end)};
        heads.Append(ArrowHead(at + along * 0.14f, along, 0.22f, 0.16f));
    }
    StrokeUnit(canvas, arcs, box, weight, LineCap::Round, paint);
    canvas.Fill(heads.Transformed(UnitTo(box)), paint);
}

void DrawLightBulb(Canvas& canvas, const Box& box, const Paint& paint, float weight) {
    const Vec2 c{0.5f, 0.43f};
    const float r = 0.23f;
    Path glass;
    // With y downwards the open part of this arc faces down, evenly about the vertical. It ends on
    // the right, so the neck is drawn from right to left before closing.
    glass.ArcTo(c, r, kPiF * 0.72f, kPiF * 2.28f);
    glass.LineTo({0.59f, 0.7f}).LineTo({0.41f, 0.7f});
    glass.Close();
    StrokeUnit(canvas, glass, box, weight, LineCap::Round, paint);
    // a hint of light inside the glass
    Path shine;
    shine.ArcTo(c, r * 0.55f, kPiF * 1.1f, kPiF * 1.45f);
    StrokeUnit(canvas, shine, box, weight * 0.7f, LineCap::Round, paint);

    Path base;
    base.MoveTo({0.4f, 0.8f}).LineTo({0.6f, 0.8f});
    base.MoveTo({0.44f, 0.9f}).LineTo({0.56f, 0.9f});
    StrokeUnit(canvas, base, box, weight, LineCap::Round, paint);

    Path rays;
    // One ray points straight up and the others lie 61 degrees to either side. They start at 0.33
    // from the centre, clear of the glass at 0.23 plus half its line width.
    for (float a : {-kPiF * 0.5f, -kPiF * 0.16f, -kPiF * 0.84f}) {
        const Vec2 d{std::cos(a), std::sin(a)};
        rays.MoveTo(c + d * 0.33f).LineTo(c + d * 0.41f);
    }
    StrokeUnit(canvas, rays, box, weight * 0.85f, LineCap::Round, paint);
}

void DrawPalette(Canvas& canvas, const Box& box, const Paint& paint) {
    Path board;
    board.MoveTo({0.5f, 0.12f});
    board.CubicTo({0.78f, 0.12f}, {0.93f, 0.3f}, {0.93f, 0.5f});
    board.CubicTo({0.93f, 0.66f}, {0.8f, 0.7f}, {0.7f, 0.68f});
    board.CubicTo({0.6f, 0.66f}, {0.56f, 0.74f}, {0.6f, 0.8f});
    board.CubicTo({0.64f, 0.87f}, {0.58f, 0.9f}, {0.5f, 0.9f});
    board.CubicTo({0.24f, 0.9f}, {0.07f, 0.72f}, {0.07f, 0.5f});
    board.CubicTo({0.07f, 0.28f}, {0.24f, 0.12f}, {0.5f, 0.12f});
    board.Close();
    canvas.Fill(board.Transformed(UnitTo(box)), paint);

    // Within this function the name hides the vector function Dot.
    struct Dot {
        Vec2 at;
        uint32_t rgb;
    };
    const Dot dots[] = {{{0.27f, 0.5f}, 0xE63946}, {{0.35f, 0.3f}, 0xF4B400}, {{0.56f, 0.26f}, 0x2A9D8F}, {{0.74f, 0.4f}, 0x3A6FD8}};
    for (const Dot& d : dots) {
        Path p;
        p.AddCircle(d.at, 0.075f);
        const Path placed = p.Transformed(UnitTo(box));
        // The dots keep their own colours whatever `paint` is. Their outline is 2% of the box
        // width but at least 1 pixel, so it does not fade out on small icons.
        canvas.Fill(placed, Color::FromHex(d.rgb));
        canvas.Stroke(placed, {std::max(1.0f, box.w * 0.02f), LineCap::Round}, Color(0, 0, 0, 0.25f));
    }
}

void DrawGear(Canvas& canvas, const Box& box, const Paint& paint) {
    constexpr int kTeeth = 8;
    const Vec2 c{0.5f, 0.5f};
    const float outer = 0.44f, inner = 0.33f;
    std::vector<Vec2> rim;
    for (int i = 0; i < kTeeth; ++i) {
        const float a = i * 2 * kPiF / kTeeth;
        // Four rim points per tooth: up from the inner radius, across the tip, and down again.
        // Teeth are 0.785 radians apart and 0.6 wide at the foot, which leaves a valley of about
        // 0.185 between them.
        for (auto [da, r] : {std::pair{-0.3f, inner}, {-0.17f, outer}, {0.17f, outer}, {0.3f, inner}}) {
            rim.push_back({c.x + r * std::cos(a + da), c.y + r * std::sin(a + da)});
        }
    }
    Path gear;
    gear.AddPolygon(rim);
    Path hole;
    hole.AddCircle(c, 0.14f);
    // The hole needs both the opposite direction and the NonZero rule. Under Union every contour
    // adds, and the middle would be filled.
    gear.Append(hole.Reversed());
    canvas.Fill(gear.Transformed(UnitTo(box)), paint, FillRule::NonZero);
}

void DrawMenuBars(Canvas& canvas, const Box& box, const Paint& paint) {
    Path bars;
    // The corner radius is half the bar height, so the ends are half circles.
    for (float y : {0.26f, 0.5f, 0.74f}) bars.AddRoundedRect({0.14f, y - 0.06f, 0.72f, 0.12f}, 0.06f);
    canvas.Fill(bars.Transformed(UnitTo(box)), paint);
}

void DrawCross(Canvas& canvas, const Box& box, const Paint& paint, float weight) {
    Path x;
    x.MoveTo({0.24f, 0.24f}).LineTo({0.76f, 0.76f});
    x.MoveTo({0.76f, 0.24f}).LineTo({0.24f, 0.76f});
    StrokeUnit(canvas, x, box, weight, LineCap::Round, paint);
}

}  // namespace art
