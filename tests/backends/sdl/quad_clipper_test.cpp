/*
 * Checks how quads are cut to the output's bounds, with texture coordinates cut in the same
 * proportion, and how their edges are snapped to whole pixels. Each test builds a draw list,
 * passes it to Clip() and inspects the vertices that come back. When nothing needs changing,
 * Clip() returns the list's own vertices, so the tests compare addresses to tell an untouched list
 * from a rewritten one.
 */
#include "backends/sdl/quad_clipper.h"

#include <gtest/gtest.h>

namespace {

// Corners go round from (x0, y0) through (x1, y0) and (x1, y1) to (x0, y1). So vertices 0 and 3
// share the left edge, 1 and 2 the right, 0 and 1 the top, and 2 and 3 the bottom.
void AddRect(DrawList& list, float x0, float y0, float x1, float y1, float u0 = 0, float v0 = 0, float u1 = 1,
             float v1 = 1) {
    list.AddQuad(1, {x0, y0, u0, v0, 0xffffffff}, {x1, y0, u1, v0, 0xffffffff}, {x1, y1, u1, v1, 0xffffffff},
                 {x0, y1, u0, v1, 0xffffffff});
}

TEST(QuadClipper, QuadsWithinTheOutputAreHandedOverUntouched) {
    DrawList list;
    AddRect(list, 0, 0, 100, 50);
    AddRect(list, 10, 10, 20, 20);
    QuadClipper clipper;
    EXPECT_EQ(&clipper.Clip(list, 100, 50), &list.vertices);
}

TEST(QuadClipper, AQuadWiderThanTheOutputIsCutWithItsTextureCoordinates) {
    DrawList list;
    AddRect(list, -100, 0, 300, 50);  // 400 wide, the output's 100 from x = 100 into it
    AddRect(list, 10, 10, 20, 20);
    QuadClipper clipper;
    const std::vector<DrawVertex>& v = clipper.Clip(list, 100, 50);
    ASSERT_NE(&v, &list.vertices);
    EXPECT_FLOAT_EQ(v[0].x, 0);
    EXPECT_FLOAT_EQ(v[1].x, 100);
    // The cut edges lie 100 and 200 pixels into a width of 400, hence u = 0.25 and 0.5.
    EXPECT_FLOAT_EQ(v[0].u, 0.25f);
    EXPECT_FLOAT_EQ(v[1].u, 0.5f);
    EXPECT_FLOAT_EQ(v[3].u, 0.25f);
    EXPECT_FLOAT_EQ(v[2].u, 0.5f);
    EXPECT_FLOAT_EQ(v[0].v, 0);  // the height fitted already
    EXPECT_FLOAT_EQ(v[3].v, 1);
    for (int i = 4; i < 8; ++i) {  // the quad inside is as it was
        EXPECT_FLOAT_EQ(v[i].x, list.vertices[i].x);
        EXPECT_FLOAT_EQ(v[i].u, list.vertices[i].u);
    }
}

TEST(QuadClipper, MirroredAndSubRectangleCoordinatesAreCutInProportion) {
    DrawList list;
    AddRect(list, 0, -50, 100, 150, 0.8f, 0.6f, 0.4f, 0.2f);  // flipped both ways, 200 tall
    QuadClipper clipper;
    const std::vector<DrawVertex>& v = clipper.Clip(list, 100, 100);
    EXPECT_FLOAT_EQ(v[0].y, 0);
    EXPECT_FLOAT_EQ(v[3].y, 100);
    // v falls by 0.4 over 200 pixels. The cuts are 50 and 150 pixels in, giving 0.6 - 0.1 = 0.5
    // and 0.6 - 0.3 = 0.3.
    EXPECT_NEAR(v[0].v, 0.5f, 1e-6);
    EXPECT_NEAR(v[3].v, 0.3f, 1e-6);
    EXPECT_FLOAT_EQ(v[0].u, 0.8f);
}

TEST(QuadClipper, AQuadWhollyOutsideShrinksToNothing) {
    DrawList list;
    AddRect(list, -300, 10, -200, 20);
    QuadClipper clipper;
    const std::vector<DrawVertex>& v = clipper.Clip(list, 100, 100);
    // Both edges are held at x = 0, so the quad has no width but its vertices remain, and the
    // list's indices still fit.
    EXPECT_FLOAT_EQ(v[0].x, 0);
    EXPECT_FLOAT_EQ(v[1].x, 0);
}

TEST(QuadClipper, TurnedQuadsAndLooseTrianglesAreLeftAlone) {
    DrawList list;
    // A card turned a little (its error shake): not upright, so not cut.
    list.AddQuad(1, {-10, 0, 0, 0, 0xffffffff}, {50, 5, 1, 0, 0xffffffff}, {45, 80, 1, 1, 0xffffffff},
                 {-15, 75, 0, 1, 0xffffffff});
    EXPECT_FALSE(QuadClipper::IsUprightQuad(list, 0));
    // Triangles not laid out as a quad.
    DrawList loose;
    // The corners form an upright rectangle; only the order of the indices differs from a quad's.
    loose.vertices = {{-50, 0, 0, 0, 0}, {50, 0, 1, 0, 0}, {50, 50, 1, 1, 0}, {-50, 50, 0, 1, 0}};
    loose.indices = {0, 2, 1, 0, 3, 2};
    EXPECT_FALSE(QuadClipper::IsUprightQuad(loose, 0));
    QuadClipper clipper;
    // Both lists reach past the left edge, yet they come back as they were because neither counts
    // as an upright quad.
    EXPECT_EQ(&clipper.Clip(list, 100, 100), &list.vertices);
    EXPECT_EQ(&clipper.Clip(loose, 100, 100), &loose.vertices);
}

TEST(QuadClipper, IndicesPastTheVerticesAreNotAQuad) {
    DrawList list;
    AddRect(list, -10, 0, 10, 10);
    // Takes away the fourth corner while the indices still refer to it.
    list.vertices.resize(3);
    EXPECT_FALSE(QuadClipper::IsUprightQuad(list, 0));
    EXPECT_FALSE(QuadClipper::IsUprightQuad(list, 6));
}

}  // namespace

namespace {

TEST(QuadClipper, SnappingRoundsEdgesToWholePixelsAndKeepsThePictureInPlace) {
    DrawList list;
    AddRect(list, 10.6f, 20.2f, 30.6f, 40.8f);  // 20 wide: u runs 0.05 a pixel
    QuadClipper clipper;
    const std::vector<DrawVertex>& v = clipper.Clip(list, 100, 100, /*snapToPixels=*/true);
    ASSERT_NE(&v, &list.vertices);
    EXPECT_FLOAT_EQ(v[0].x, 11);
    EXPECT_FLOAT_EQ(v[1].x, 31);
    EXPECT_FLOAT_EQ(v[0].y, 20);
    EXPECT_FLOAT_EQ(v[3].y, 41);
    // The left edge moves from 10.6 to 11, and 0.4 pixel at 0.05 a pixel is 0.02. The right edge
    // moves from 30.6 to 31, which would give 1.02, so u is held at 1.
    EXPECT_NEAR(v[0].u, 0.02f, 1e-5);  // 0.4 pixel further in
    EXPECT_FLOAT_EQ(v[1].u, 1.0f);     // 0.4 pixel further out: held at the sprite's edge
    EXPECT_FLOAT_EQ(v[3].x, v[0].x);
    EXPECT_FLOAT_EQ(v[2].y, v[3].y);

    // A sprite of an atlas never reaches into its neighbour.
    DrawList atlas;
    AddRect(atlas, 10.4f, 0, 20.4f, 10, 0.25f, 0, 0.5f, 1);
    const std::vector<DrawVertex>& a = clipper.Clip(atlas, 100, 100, true);
    EXPECT_FLOAT_EQ(a[0].x, 10);
    // Here u runs 0.025 a pixel and both edges move 0.4 to the left. The left would become 0.24,
    // outside the sprite, and stays at 0.25; the right becomes 0.49.
    EXPECT_FLOAT_EQ(a[0].u, 0.25f);
    EXPECT_NEAR(a[1].u, 0.49f, 1e-5);

    DrawList whole;
    AddRect(whole, 10, 20, 30, 40);
    EXPECT_EQ(&clipper.Clip(whole, 100, 100, true), &whole.vertices);  // nothing to round
}

}  // namespace
