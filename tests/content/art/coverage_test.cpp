/*
 * Tests how shapes become masks of per-pixel coverage from 0 to 1. Most expectations are plain
 * geometry: the sum of a mask is the shape's area in pixels, and a pixel cut by an edge holds the
 * share covered. The rest pin down the fill rules, clipping at the picture's border and the empty
 * mask returned for unusable input.
 */
#include "content/art/coverage.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace art;

namespace {

constexpr float kPi = 3.14159265358979f;

Path Circle(Vec2 c, float r) {
    Path p;
    p.AddCircle(c, r);
    return p;
}

Path Rect(const Box& b) {
    Path p;
    p.AddRect(b);
    return p;
}

}  // namespace

TEST(ArtCoverage, FilledCircleCoversPiRSquared) {
    struct Case {
        float radius, share;  // allowed error as a share of the area
    };
    // The small circle gets a wider share: at radius 3 the area is about 28.3, so 3 percent allows
    // 0.85 of a pixel.
    for (Case c : {Case{3, 0.03f}, Case{10.5f, 0.01f}, Case{40, 0.01f}}) {
        const CoverageMask m = Rasterize(Circle({50.3f, 49.7f}, c.radius), 100, 100);
        const float area = kPi * c.radius * c.radius;
        EXPECT_NEAR(m.Sum(), area, area * c.share) << "radius " << c.radius;
    }
}

TEST(ArtCoverage, CircleEdgeHasIntermediateCoverageAndSolidInside) {
    const CoverageMask m = Rasterize(Circle({32, 32}, 20), 64, 64);
    EXPECT_FLOAT_EQ(m.At(32, 32), 1.0f);
    EXPECT_FLOAT_EQ(m.At(2, 2), 0.0f);
    int partial = 0;
    for (float a : m.alpha) partial += (a > 0.05f && a < 0.95f) ? 1 : 0;
    // Antialiasing: a ring of partly covered pixels round the whole edge.
    EXPECT_GT(partial, 2 * kPi * 20 * 0.6f);
}

TEST(ArtCoverage, PixelAlignedRectIsExact) {
    const CoverageMask m = Rasterize(Rect({4, 5, 10, 6}), 32, 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // The box starts at (4, 5) and is 10 x 6, so it fills columns 4 to 13 and rows 5 to
            // 10.
            const bool inside = x >= 4 && x < 14 && y >= 5 && y < 11;
            ASSERT_NEAR(m.At(x, y), inside ? 1.0f : 0.0f, 1e-5f) << x << "," << y;
        }
    }
}

TEST(ArtCoverage, HalfPixelEdgeCoversHalf) {
    // Spans x from 2.5 to 7.5, which cuts columns 2 and 7 in half.
    const CoverageMask m = Rasterize(Rect({2.5f, 2, 5, 4}), 16, 16);
    EXPECT_NEAR(m.At(2, 3), 0.5f, 1e-4f);
    EXPECT_NEAR(m.At(7, 3), 0.5f, 1e-4f);
    EXPECT_NEAR(m.At(4, 3), 1.0f, 1e-4f);
}

TEST(ArtCoverage, ReversedInnerContourCutsAHoleOnlyWithNonZero) {
    Path ring = Circle({32, 32}, 20);
    // Turned the other way, the inner circle brings the winding at the centre to 1 - 1 = 0, which
    // NonZero leaves empty. The point (32, 16) is 16 from the centre, between the two radii.
    ring.Append(Circle({32, 32}, 10).Reversed());
    EXPECT_FLOAT_EQ(Rasterize(ring, 64, 64, FillRule::NonZero).At(32, 32), 0.0f);
    EXPECT_FLOAT_EQ(Rasterize(ring, 64, 64, FillRule::NonZero).At(32, 16), 1.0f);
    EXPECT_FLOAT_EQ(Rasterize(ring, 64, 64, FillRule::Union).At(32, 32), 1.0f);
}

TEST(ArtCoverage, OverlappingPartsOfAUnionNeverExceedFullCoverage) {
    Path two = Circle({20, 20}, 12);
    // The centres are 8 apart, so (24, 20) lies in both circles, where opposite windings would
    // cancel if they were simply added.
    two.Append(Circle({28, 20}, 12).Reversed());  // the other way round on purpose
    const CoverageMask m = Rasterize(two, 48, 48, FillRule::Union);
    EXPECT_FLOAT_EQ(m.At(24, 20), 1.0f);
    for (float a : m.alpha) ASSERT_LE(a, 1.0f);
}

TEST(ArtCoverage, ShapesPartlyOutsideThePictureAreClipped) {
    // A square hanging over every edge covers the whole 10 x 10 picture.
    const CoverageMask all = Rasterize(Rect({-5, -5, 20, 20}), 10, 10);
    ASSERT_EQ(all.width, 10);
    ASSERT_EQ(all.height, 10);
    for (float a : all.alpha) EXPECT_NEAR(a, 1.0f, 1e-5f);

    // A diagonal edge crossing the left border keeps the exact area inside.
    Path tri;
    // The whole triangle has area 200; the corner left of x = 0 is 10 x 10 / 2 = 50, which leaves
    // 150.
    tri.AddPolygon({{-10, 0}, {10, 0}, {10, 20}});
    const CoverageMask m = Rasterize(tri, 20, 20);
    // Inside x >= 0: the triangle (0,0)-(10,0)-(10,10)... plus the band below: area 150.
    EXPECT_NEAR(m.Sum(), 150.0f, 0.5f);
}

TEST(ArtCoverage, ShapeEntirelyOutsideOrBrokenGivesEmptyMask) {
    EXPECT_TRUE(Rasterize(Circle({-50, -50}, 5), 20, 20).Empty());
    EXPECT_TRUE(Rasterize(Circle({10, 10}, 5), 0, 0).Empty());
    Path nan;
    nan.AddPolygon({{0, 0}, {std::nanf(""), 3}, {5, 5}});
    EXPECT_TRUE(Rasterize(nan, 20, 20).Empty());
    EXPECT_TRUE(Rasterize(Path(), 20, 20).Empty());
}

TEST(ArtCoverage, MarginGrowsTheMaskAroundTheShape) {
    const CoverageMask tight = Rasterize(Circle({50, 50}, 5), 100, 100);
    const CoverageMask grown = Rasterize(Circle({50, 50}, 5), 100, 100, FillRule::Union, 8);
    // Eight more pixels on each side; they are empty, so the sum stays the same.
    EXPECT_EQ(grown.width, tight.width + 16);
    EXPECT_EQ(grown.x0, tight.x0 - 8);
    EXPECT_NEAR(grown.Sum(), tight.Sum(), 1e-3f);
}
