/*
 * Samples paints at single points through At, so gradient arithmetic is checked without drawing an
 * image. A point is first turned into a position along the gradient, then into a colour mixed from
 * the stops around it, and positions outside the range take the nearest end stop.
 */
#include "content/art/paint.h"

#include <gtest/gtest.h>

using namespace art;

TEST(ArtPaint, LinearGradientRunsFromFirstToLastStop) {
    const Paint p = Paint::Linear({0, 0}, {100, 0}, Color(1, 0, 0), Color(0, 0, 1));
    EXPECT_EQ(p.At(-20, 5), Color(1, 0, 0));
    EXPECT_EQ(p.At(200, 5), Color(0, 0, 1));
    // Only the distance along the axis counts: x = 50 of 100 gives 0.5, and y = 40 changes
    // nothing.
    const Color mid = p.At(50, 40);
    EXPECT_NEAR(mid.r, 0.5f, 1e-4f);
    EXPECT_NEAR(mid.b, 0.5f, 1e-4f);
}

TEST(ArtPaint, StopsAreSortedAndMiddleStopsAreHit) {
    // The stops are handed over out of order; unsorted, the position 5 / 10 = 0.5 might not find
    // the green one.
    const Paint p = Paint::Linear({0, 0}, {0, 10}, {{1, Color(0, 0, 1)}, {0, Color(1, 0, 0)}, {0.5f, Color(0, 1, 0)}});
    EXPECT_EQ(p.At(0, 5), Color(0, 1, 0));
    EXPECT_EQ(p.At(0, 0), Color(1, 0, 0));
}

TEST(ArtPaint, FadingToTransparentKeepsTheColour) {
    const Paint p = Paint::Linear({0, 0}, {10, 0}, Color(1, 1, 1, 1), Color(0, 0, 0, 0));
    const Color c = p.At(5, 0);
    EXPECT_NEAR(c.a, 0.5f, 1e-4f);
    EXPECT_NEAR(c.r, 1.0f, 1e-4f);  // no grey fringe from the transparent black stop
}

TEST(ArtPaint, RadialGradientDependsOnDistanceFromTheCentre) {
    const Paint p = Paint::Radial({50, 50}, 20, 10, {{0, Color(1, 1, 1)}, {1, Color(0, 0, 0)}});
    EXPECT_EQ(p.At(50, 50), Color(1, 1, 1));
    EXPECT_NEAR(p.At(60, 50).r, 0.5f, 1e-4f);  // half of rx
    EXPECT_NEAR(p.At(50, 55).r, 0.5f, 1e-4f);  // half of ry
    // Far outside the ellipse, with offsets of 2.5 rx and 5 ry, so the last stop holds.
    EXPECT_EQ(p.At(100, 100), Color(0, 0, 0));
}

TEST(ArtPaint, OpacityScalesEveryColour) {
    EXPECT_FLOAT_EQ(Paint(Color(1, 0, 0, 0.8f)).WithOpacity(0.5f).SolidColor().a, 0.4f);
    const Paint g = Paint::Linear({0, 0}, {1, 0}, Color(1, 0, 0, 1), Color(0, 1, 0, 0.5f)).WithOpacity(0.5f);
    // Both ends are scaled: 1 * 0.5 = 0.5 before the start and 0.5 * 0.5 = 0.25 past the end.
    EXPECT_FLOAT_EQ(g.At(-1, 0).a, 0.5f);
    EXPECT_FLOAT_EQ(g.At(2, 0).a, 0.25f);
}

TEST(ArtPaint, EmptyStopListPaintsNothing) {
    EXPECT_FLOAT_EQ(Paint::Linear({0, 0}, {1, 1}, std::vector<GradientStop>{}).At(0.5f, 0.5f).a, 0.0f);
}
