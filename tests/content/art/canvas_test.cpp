/*
 * Draws rectangles on small images and reads single pixels back to check blending, clipping,
 * transforms, gradients, shadows and strokes. A Canvas draws into the image it was built on, so
 * the results are read from that image. Clip and transform stay in force for later draws, which
 * makes the order of calls matter.
 */
#include "content/art/canvas.h"

#include <gtest/gtest.h>

using namespace art;

namespace {

Path Rect(const Box& b) {
    Path p;
    p.AddRect(b);
    return p;
}

}  // namespace

TEST(ArtCanvas, OpaqueFillReplacesAndHalfCoverageBlends) {
    Image img(10, 10, Color(0, 0, 1, 1));
    Canvas c(img);
    // The edge at 4.5 covers half of pixel column 4, so red and blue mix evenly there.
    c.Fill(Rect({0, 0, 4.5f, 10}), Color(1, 0, 0, 1));
    EXPECT_EQ(img.Get(1, 1), Color(1, 0, 0, 1));
    const Color edge = img.Get(4, 1);
    EXPECT_NEAR(edge.r, 0.5f, 0.01f);
    EXPECT_NEAR(edge.b, 0.5f, 0.01f);
    EXPECT_EQ(img.At(4, 1)[3], 255);
    EXPECT_EQ(img.Get(8, 1), Color(0, 0, 1, 1));
}

TEST(ArtCanvas, FillOnTransparentKeepsStraightColour) {
    Image img(4, 4);
    Canvas c(img);
    c.Fill(Rect({0, 0, 4, 4}), Color(1, 0.5f, 0, 0.5f));
    const uint8_t* p = img.At(2, 2);
    // Red stays 255 at half opacity; colour multiplied by alpha would give about 128.
    EXPECT_EQ(p[0], 255);
    EXPECT_NEAR(p[1], 128, 1);
    EXPECT_NEAR(p[3], 128, 1);
}

TEST(ArtCanvas, ClipLimitsLaterDrawing) {
    Image img(20, 20);
    Canvas c(img);
    c.ClipTo(Rect({0, 0, 10, 20}));
    c.Fill(Rect({0, 0, 20, 20}), Color::White());
    EXPECT_EQ(img.At(5, 5)[3], 255);
    EXPECT_EQ(img.At(15, 5)[3], 0);
    c.ClipTo(Rect({0, 0, 20, 5}));  // intersects with the first clip
    // Only x below 10 and y below 5 pass both clips, so (5, 10) keeps its white.
    c.Fill(Rect({0, 0, 20, 20}), Color(1, 0, 0));
    EXPECT_EQ(img.Get(5, 2), Color(1, 0, 0));
    EXPECT_EQ(img.Get(5, 10), Color::White());
    c.ResetClip();
    c.Fill(Rect({15, 15, 2, 2}), Color::White());
    EXPECT_EQ(img.At(16, 16)[3], 255);
}

TEST(ArtCanvas, TransformAppliesToPathsDrawnAfterIt) {
    Image img(20, 20);
    Canvas c(img);
    // The half turn takes (x, y) to (20 - x, 20 - y), so the square from 0 to 5 lands on 15 to 20.
    c.SetTransform(Affine::HalfTurnAround({10, 10}));
    c.Fill(Rect({0, 0, 5, 5}), Color::White());
    EXPECT_EQ(img.At(2, 2)[3], 0);
    EXPECT_EQ(img.At(17, 17)[3], 255);
}

TEST(ArtCanvas, GradientFillFollowsThePaint) {
    Image img(100, 4);
    Canvas c(img);
    c.Fill(Rect({0, 0, 100, 4}), Paint::Linear({0, 0}, {100, 0}, Color(0, 0, 0), Color(1, 1, 1)));
    EXPECT_LT(img.At(5, 1)[0], 20);
    EXPECT_NEAR(img.At(50, 1)[0], 128, 3);
    EXPECT_GT(img.At(95, 1)[0], 235);
}

TEST(ArtCanvas, DropShadowIsSoftAndOffset) {
    Image img(60, 60);
    Canvas c(img);
    // The offset moves the square from 20..40 to 24..44, so x 45 lies just outside it.
    c.DropShadow(Rect({20, 20, 20, 20}), 6, {4, 4}, Color(0, 0, 0, 1));
    EXPECT_GT(img.At(34, 34)[3], 200);   // well inside the moved square
    EXPECT_GT(img.At(45, 34)[3], 5);     // blurred past its edge
    EXPECT_LT(img.At(45, 34)[3], 128);
    EXPECT_LT(img.At(18, 30)[3], img.At(48, 30)[3]);  // moved to the right
}

TEST(ArtCanvas, StrokeDrawsOnlyTheLine) {
    Image img(40, 40);
    Canvas c(img);
    Path square = Rect({10, 10, 20, 20});
    c.Stroke(square, {2, LineCap::Butt}, Color::White());
    EXPECT_EQ(img.At(20, 20)[3], 0);
    EXPECT_GT(img.At(20, 10)[3], 200);
}
