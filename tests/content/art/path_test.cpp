/*
 * Builds paths from lines, curves and ready shapes, then checks the points that Flatten turns them
 * into, since curves can only be measured once they are polylines. Direction matters as much as
 * shape here: the sign of a contour's area tells which way it runs, and reversing must flip it.
 * The last tests check affine transforms on single points.
 */
#include "content/art/path.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace art;

namespace {

constexpr float kPi = 3.14159265358979f;

// Shoelace sum over neighbouring points. The modulo joins the last point to the first, so the
// contour is measured as closed even if its flag says otherwise. The corners (0,0), (10,0),
// (10,10), (0,10) give +100, and the opposite order gives -100.
float SignedArea(const Contour& c) {
    float a = 0;
    for (size_t i = 0; i < c.points.size(); ++i) a += Cross(c.points[i], c.points[(i + 1) % c.points.size()]);
    return a * 0.5f;
}

}  // namespace

TEST(ArtPath, FlattenedCircleStaysWithinToleranceOfTheTrueCircle) {
    Path p;
    p.AddCircle({0, 0}, 100);
    const auto contours = p.Flatten(0.25f);
    ASSERT_EQ(contours.size(), 1u);
    EXPECT_TRUE(contours[0].closed);
    EXPECT_GT(contours[0].points.size(), 16u);
    for (Vec2 q : contours[0].points) EXPECT_NEAR(q.Length(), 100.0f, 0.35f);
}

TEST(ArtPath, BuiltInShapesShareOneWinding) {
    Path p;
    p.AddRect({0, 0, 10, 10});
    p.AddRoundedRect({20, 0, 10, 10}, 3);
    p.AddEllipse({50, 5}, 8, 4);
    for (const Contour& c : p.Flatten()) EXPECT_GT(SignedArea(c), 0.0f);
}

TEST(ArtPath, ReversedWalksTheOtherWayWithTheSameArea) {
    Path p;
    p.MoveTo({0, 0}).LineTo({10, 0}).QuadTo({14, 5}, {10, 10}).CubicTo({7, 12}, {3, 12}, {0, 10}).Close();
    const Contour fwd = p.Flatten()[0];
    const Contour back = p.Reversed().Flatten()[0];
    EXPECT_NEAR(SignedArea(fwd), -SignedArea(back), 1e-2f);
    EXPECT_TRUE(back.closed);
    // The walk back starts at the last point and ends at the first.
    EXPECT_EQ(back.points.front(), Vec2(0, 10));
    EXPECT_EQ(back.points.back(), Vec2(0, 0));
}

TEST(ArtPath, ReversedKeepsOpenSubPathsOpen) {
    Path p;
    p.MoveTo({0, 0}).LineTo({5, 0}).LineTo({5, 5});
    const auto c = p.Reversed().Flatten();
    ASSERT_EQ(c.size(), 1u);
    EXPECT_FALSE(c[0].closed);
    EXPECT_EQ(c[0].points.front(), Vec2(5, 5));
    EXPECT_EQ(c[0].points.back(), Vec2(0, 0));
}

TEST(ArtPath, ArcEndsAtTheGivenAngles) {
    Path p;
    // No MoveTo comes first, so the arc itself must open the sub-path at angle 0, which is (10 +
    // 5, 10) = (15, 10).
    p.ArcTo({10, 10}, 5, 0, kPi * 1.5f);
    const auto c = p.Flatten(0.05f);
    ASSERT_EQ(c.size(), 1u);
    EXPECT_NEAR(c[0].points.front().x, 15, 1e-4f);
    EXPECT_NEAR(c[0].points.front().y, 10, 1e-4f);
    EXPECT_NEAR(c[0].points.back().x, 10, 1e-3f);
    EXPECT_NEAR(c[0].points.back().y, 5, 1e-3f);  // three quarters clockwise on screen: the top
    for (Vec2 q : c[0].points) EXPECT_NEAR((q - Vec2{10, 10}).Length(), 5.0f, 0.06f);
}

TEST(ArtPath, TransformMovesEveryPointAndBoundsFollow) {
    Path p;
    p.AddRect({0, 0, 4, 2});
    // The right-hand factor applies first: the corner (4, 2) is scaled to (8, 6), then moved to
    // (18, 26). The other order would scale the offset too and put the left edge at 20.
    const Box b = p.Transformed(Affine::Translate(10, 20) * Affine::Scale(2, 3)).Bounds();
    EXPECT_FLOAT_EQ(b.x, 10);
    EXPECT_FLOAT_EQ(b.y, 20);
    EXPECT_FLOAT_EQ(b.w, 8);
    EXPECT_FLOAT_EQ(b.h, 6);
}

TEST(ArtPath, AppendedShapesDoNotCloseAnOpenLine) {
    Path p;
    p.MoveTo({0, 0}).LineTo({10, 0});
    Path dot;
    dot.AddCircle({5, 5}, 1);
    p.Append(dot);
    const auto c = p.Flatten();
    ASSERT_EQ(c.size(), 2u);
    EXPECT_FALSE(c[0].closed);
    EXPECT_TRUE(c[1].closed);
}

TEST(ArtPath, HalfTurnAroundAPointSwapsOppositeCorners) {
    const Affine t = Affine::HalfTurnAround({50, 70});
    // Each coordinate becomes twice the centre minus itself: 100 - 10 = 90 and 140 - 20 = 120. The
    // determinant of 1 means that size and winding are kept.
    EXPECT_EQ(t.Apply({10, 20}), Vec2(90, 120));
    EXPECT_FLOAT_EQ(t.Determinant(), 1.0f);
}

TEST(ArtPath, FitCenteredKeepsAspectAndCentres) {
    // The tighter side sets the scale, min(100 / 10, 100 / 20) = 5. The result is 50 x 100, and
    // the spare 50 in width is split into 25 on each side.
    const Affine f = Affine::FitCentered({0, 0, 10, 20}, {0, 0, 100, 100});
    EXPECT_EQ(f.Apply({0, 0}), Vec2(25, 0));
    EXPECT_EQ(f.Apply({10, 20}), Vec2(75, 100));
}
