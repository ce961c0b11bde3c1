/*
 * Turns lines into stroke outlines, rasterizes them on a 200 x 200 grid and compares the summed
 * coverage with the area known from geometry. Caps, joins and closed rings each change that area
 * in a predictable way, so a gap or a doubled part shows up in the sum. The shapes must lie well
 * inside the grid, or clipping would lower it.
 */
#include "content/art/stroker.h"

#include <gtest/gtest.h>

#include "content/art/coverage.h"

using namespace art;

namespace {

constexpr float kPi = 3.14159265358979f;

float StrokeArea(const Path& line, StrokeStyle style) {
    // The union rule counts overlapping parts of the outline once, which the comparison with a
    // plain area relies on.
    return Rasterize(StrokeOutline(line, style), 200, 200, FillRule::Union).Sum();
}

}  // namespace

TEST(ArtStroker, StraightLineAreaMatchesItsCaps) {
    Path line;
    line.MoveTo({20, 50}).LineTo({120, 50});
    const float w = 8;
    // Butt ends add nothing, 800; square ends add half the width at each end, 864; round ends add
    // two half discs of radius 4, about 850.
    EXPECT_NEAR(StrokeArea(line, {w, LineCap::Butt}), 100 * w, 4);
    EXPECT_NEAR(StrokeArea(line, {w, LineCap::Square}), (100 + w) * w, 4);
    EXPECT_NEAR(StrokeArea(line, {w, LineCap::Round}), 100 * w + kPi * (w / 2) * (w / 2), 6);
}

TEST(ArtStroker, BentLineHasNoGapAtTheCorner) {
    Path bend;
    bend.MoveTo({20, 20}).LineTo({100, 20}).LineTo({100, 100});
    const CoverageMask m = Rasterize(StrokeOutline(bend, {10, LineCap::Butt}), 200, 200);
    // The outer corner is filled by the round join.
    EXPECT_GT(m.At(102, 17), 0.9f);
    // Two bands of 80 x 10 sharing a 5 x 5 square, plus the join's quarter circle outside.
    EXPECT_NEAR(m.Sum(), 2 * 800 - 25 + kPi * 25 / 4, 3);
}

TEST(ArtStroker, ClosedRingLeavesItsMiddleEmpty) {
    Path circle;
    circle.AddCircle({100, 100}, 50);
    const CoverageMask m = Rasterize(StrokeOutline(circle, {6, LineCap::Butt}), 200, 200);
    EXPECT_FLOAT_EQ(m.At(100, 100), 0.0f);
    // This pixel lies on the ring's centre line, between the radii 47 and 53.
    EXPECT_GT(m.At(150, 100), 0.95f);
    EXPECT_NEAR(m.Sum(), 2 * kPi * 50 * 6, 2 * kPi * 50 * 6 * 0.03f);
}

TEST(ArtStroker, SinglePointDrawsADotOnlyWithCaps) {
    Path dot;
    // A segment without length has no direction, so only the caps can give it area: a disc of
    // radius 5 or a 10 x 10 square.
    dot.MoveTo({30, 30}).LineTo({30, 30});
    EXPECT_NEAR(StrokeArea(dot, {10, LineCap::Round}), kPi * 25, 3);
    EXPECT_NEAR(StrokeArea(dot, {10, LineCap::Square}), 100, 1);
    EXPECT_FLOAT_EQ(StrokeArea(dot, {10, LineCap::Butt}), 0.0f);
}

TEST(ArtStroker, ZeroWidthDrawsNothing) {
    Path line;
    line.MoveTo({0, 0}).LineTo({10, 10});
    EXPECT_TRUE(StrokeOutline(line, {0, LineCap::Round}).Empty());
}
