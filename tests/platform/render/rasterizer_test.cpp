/*
 * Draws small hand-made draw lists with Rasterize and checks the resulting pixels. Vertices are
 * given directly in pixels with y pointing down, and a pixel belongs to a quad when its centre
 * lies inside. Commands take effect in list order, over a picture that starts out as the list's
 * clear colour. The cases cover clipping, damaged input, texture sampling, blending, exact
 * coverage along shared edges, and the backdrop blur, which works on what has been drawn so far.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/render/draw_list.h"
#include "platform/render/rasterizer.h"
#include "platform/render/texture.h"
#include "render_fixture.h"

namespace {

// The colour is packed to 8 bits a channel, so a value such as 0.5 is not held exactly; PixelIs
// allows for that with its tolerance. White, the default, leaves the texture's colour as it is.
DrawVertex V(float x, float y, float u, float v, Color c = Color::White()) { return {x, y, u, v, c.ToRGBA8()}; }

// An axis-aligned quad over the pixel rectangle [x0, x1) x [y0, y1) showing the whole texture.
void Quad(DrawList& list, uint32_t texture, float x0, float y0, float x1, float y1, Color c = Color::White()) {
    // Corners go top left, top right, bottom right, bottom left, so that neighbours in the
    // argument list are neighbours on the outline.
    list.AddQuad(texture, V(x0, y0, 0, 0, c), V(x1, y0, 1, 0, c), V(x1, y1, 1, 1, c), V(x0, y1, 0, 1, c));
}

// Each test gets a fresh registry and list. The blue clear colour makes untouched pixels easy to
// tell from the red, green and white that the tests draw.
class Rasterizer : public ::testing::Test {
protected:
    Rasterizer() { list.clearColor = Color(0, 0, 1, 1); }
    TextureRegistry textures;
    DrawList list;
};

TEST_F(Rasterizer, RedQuadIsRedInsideAndClearColourOutside) {
    Quad(list, textures.White(), 10, 10, 30, 30, Color(1, 0, 0));
    const Image img = Rasterize(list, textures, 40, 40);
    ASSERT_EQ(img.width, 40);
    ASSERT_EQ(img.height, 40);
    EXPECT_TRUE(PixelIs(img, 20, 20, Color(1, 0, 0)));
    EXPECT_TRUE(PixelIs(img, 10, 10, Color(1, 0, 0)));  // first pixel inside
    // Pixel 29 has its centre at 29.5, inside the edge at 30, while pixel 30 with its centre at
    // 30.5 is outside.
    EXPECT_TRUE(PixelIs(img, 29, 29, Color(1, 0, 0)));  // last pixel inside
    EXPECT_TRUE(PixelIs(img, 9, 20, Color(0, 0, 1)));
    EXPECT_TRUE(PixelIs(img, 30, 20, Color(0, 0, 1)));
    EXPECT_TRUE(PixelIs(img, 20, 30, Color(0, 0, 1)));
    EXPECT_TRUE(PixelIs(img, 0, 0, Color(0, 0, 1)));
}

TEST_F(Rasterizer, EmptyListIsTheClearColour) {
    list.clearColor = Color(0.2f, 0.4f, 0.6f, 1);
    const Image img = Rasterize(list, textures, 8, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) ASSERT_TRUE(PixelIs(img, x, y, Color(0.2f, 0.4f, 0.6f, 1)));
}

TEST_F(Rasterizer, NoPixelsGiveAnEmptyImage) {
    Quad(list, textures.White(), 0, 0, 10, 10);
    EXPECT_TRUE(Rasterize(list, textures, 0, 10).Empty());
    EXPECT_TRUE(Rasterize(list, textures, 10, -1).Empty());
}

TEST_F(Rasterizer, MissingTextureDrawsNothingForThatCommand) {
    // The registry is new and nothing was created under id 999. The green quad after it shows that
    // one bad command does not end the drawing.
    Quad(list, 999, 0, 0, 20, 20, Color(1, 0, 0));
    Quad(list, textures.White(), 10, 10, 20, 20, Color(0, 1, 0));
    const Image img = Rasterize(list, textures, 20, 20);
    EXPECT_TRUE(PixelIs(img, 5, 5, Color(0, 0, 1)));
    EXPECT_TRUE(PixelIs(img, 15, 15, Color(0, 1, 0)));
}

TEST_F(Rasterizer, DamagedCommandsAndVerticesAreSkipped) {
    Quad(list, textures.White(), 0, 0, 10, 10, Color(1, 0, 0));
    DrawList bad = list;
    // The third and fourth values are the first index and the number of indices, so this range
    // starts inside the index list but runs far past its end.
    bad.commands.push_back({DrawCommand::Kind::Triangles, textures.White(), 3, 600, 0});  // past the end
    bad.commands.push_back({DrawCommand::Kind::Triangles, textures.White(), 9000, 6, 0});
    bad.indices.push_back(77);  // a vertex that does not exist
    bad.indices.push_back(0);
    bad.indices.push_back(1);
    // Starts after the first quad's six indices and so picks up 77, 0 and 1, of which 77 names no
    // vertex.
    bad.commands.push_back({DrawCommand::Kind::Triangles, textures.White(), 6, 3, 0});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    bad.AddQuad(textures.White(), V(nan, 0, 0, 0), V(10, 0, 1, 0), V(10, 10, 1, 1), V(0, 10, 0, 1));
    bad.AddQuad(textures.White(), V(-inf, -inf, 0, 0), V(inf, -inf, 1, 0), V(inf, inf, 1, 1), V(-inf, inf, 0, 1));
    // These corners are finite, but the area, 2e30 times 2e30, is beyond what a float can hold.
    bad.AddQuad(textures.White(), V(-1e30f, -1e30f, 0, 0), V(1e30f, -1e30f, 1, 0), V(1e30f, 1e30f, 1, 1),
                V(-1e30f, 1e30f, 0, 1));
    const Color green(0, 1, 0);
    // Only the texture coordinates are NaN here while the positions are usable, so the quad must
    // still be drawn. It also covers the red quad, which shows that drawing goes on after the
    // damaged entries.
    bad.AddQuad(textures.White(), V(-1e6f, -1e6f, nan, nan, green), V(1e6f, -1e6f, nan, 0, green),
                V(1e6f, 1e6f, 1, 1, green), V(-1e6f, 1e6f, 0, 1, green));
    const Image img = Rasterize(bad, textures, 20, 20);
    EXPECT_TRUE(PixelIs(img, 5, 5, green));  // the last quad is huge but sound: it covers all
}

TEST_F(Rasterizer, PartlyOffscreenQuadIsClipped) {
    // Clipping must not move the visible edge: it stays at 5, so pixel 4 with its centre at 4.5 is
    // still red.
    Quad(list, textures.White(), -50, -50, 5, 5, Color(1, 0, 0));
    Quad(list, textures.White(), 15, 15, 500, 500, Color(0, 1, 0));
    const Image img = Rasterize(list, textures, 20, 20);
    EXPECT_TRUE(PixelIs(img, 0, 0, Color(1, 0, 0)));
    EXPECT_TRUE(PixelIs(img, 4, 4, Color(1, 0, 0)));
    EXPECT_TRUE(PixelIs(img, 19, 19, Color(0, 1, 0)));
    EXPECT_TRUE(PixelIs(img, 10, 10, Color(0, 0, 1)));
}

TEST_F(Rasterizer, MirroredQuadIsDrawnLikeAnyOther) {
    // Right to left (a negative scale): the winding is reversed and the texture flipped.
    Image redBlue(2, 1);
    redBlue.Set(0, 0, Color(1, 0, 0));
    redBlue.Set(1, 0, Color(0, 1, 0));
    const uint32_t tex = textures.Create(redBlue, false);
    // u runs from 0 at x = 20 to 1 at x = 0. Pixel 15 has u = (20 - 15.5) / 20 = 0.225 and shows
    // the first texel; pixel 4 has u = 0.775 and shows the second.
    list.AddQuad(tex, V(20, 0, 0, 0), V(0, 0, 1, 0), V(0, 10, 1, 1), V(20, 10, 0, 1));
    const Image img = Rasterize(list, textures, 20, 10);
    EXPECT_TRUE(PixelIs(img, 15, 5, Color(1, 0, 0)));
    EXPECT_TRUE(PixelIs(img, 4, 5, Color(0, 1, 0)));
}

TEST_F(Rasterizer, NearestSamplingKeepsTexelsSharpAndBilinearBlendsThem) {
    Image redBlue(2, 1);
    redBlue.Set(0, 0, Color(1, 0, 0));
    redBlue.Set(1, 0, Color(0, 0, 1));
    const uint32_t sharp = textures.Create(redBlue, false);
    const uint32_t smooth = textures.Create(redBlue, true);
    Quad(list, sharp, 0, 0, 40, 10);
    Quad(list, smooth, 0, 10, 40, 20);
    const Image img = Rasterize(list, textures, 40, 20);
    // Pixel 19 samples u = 19.5 / 40 = 0.4875, just inside the first texel, and pixel 20 samples
    // 0.5125, just inside the second.
    EXPECT_TRUE(PixelIs(img, 19, 5, Color(1, 0, 0)));
    EXPECT_TRUE(PixelIs(img, 20, 5, Color(0, 0, 1)));
    // Bilinear: pure at the texel centres' outer sides, half and half in the middle.
    EXPECT_TRUE(PixelIs(img, 2, 15, Color(1, 0, 0)));
    EXPECT_TRUE(PixelIs(img, 37, 15, Color(0, 0, 1)));
    // At u = 0.5125 the sample lies 0.525 of the way from the first texel centre to the second, so
    // about 0.475 red and 0.525 blue. Pixels 2 and 37 lie outside the two centres and stay pure
    // because sampling clamps at the texture's border instead of wrapping round.
    const Color mid = img.Get(20, 15);
    EXPECT_NEAR(mid.r, 0.5f, 0.05f);
    EXPECT_NEAR(mid.b, 0.5f, 0.05f);
}

TEST_F(Rasterizer, BilinearSamplingDoesNotDarkenTransparentEdges) {
    // White glyph coverage next to transparent texels: the blend must stay white.
    Image glyph(2, 1, Color(0, 0, 0, 0));
    glyph.Set(0, 0, Color(1, 1, 1, 1));
    list.clearColor = Color(1, 1, 1, 1);
    Quad(list, textures.Create(glyph, true), 0, 0, 40, 10);
    const Image img = Rasterize(list, textures, 40, 10);
    for (int x = 0; x < 40; ++x) ASSERT_TRUE(PixelIs(img, x, 5, Color(1, 1, 1, 1)));
}

TEST_F(Rasterizer, VertexColourModulatesTheTexture) {
    Image grey(1, 1, Color(0.5f, 1, 1, 1));
    // Channels multiply: 0.5 x 1, 1 x 0.5 and 1 x 0 give (0.5, 0.5, 0). With a single texel the
    // kind of filtering makes no difference.
    Quad(list, textures.Create(grey), 0, 0, 10, 10, Color(1, 0.5f, 0, 1));
    const Image img = Rasterize(list, textures, 10, 10);
    EXPECT_TRUE(PixelIs(img, 5, 5, Color(0.5f, 0.5f, 0, 1)));
}

TEST_F(Rasterizer, VertexColoursAreInterpolated) {
    list.AddQuad(textures.White(), V(0, 0, 0, 0, Color(1, 0, 0)), V(100, 0, 1, 0, Color(0, 1, 0)),
                 V(100, 4, 1, 1, Color(0, 1, 0)), V(0, 4, 0, 1, Color(1, 0, 0)));
    const Image img = Rasterize(list, textures, 100, 4);
    EXPECT_GT(img.Get(2, 2).r, 0.9f);
    EXPECT_GT(img.Get(97, 2).g, 0.9f);
    // The centre of pixel 50 is at 50.5, so red has fallen to 1 - 0.505 = 0.495.
    EXPECT_NEAR(img.Get(50, 2).r, 0.5f, 0.03f);
}

TEST_F(Rasterizer, HalfTransparentQuadBlendsOverWhatIsBelow) {
    Quad(list, textures.White(), 0, 0, 10, 10, Color(1, 0, 0, 0.5f));
    const Image img = Rasterize(list, textures, 10, 10);
    EXPECT_TRUE(PixelIs(img, 5, 5, Color(0.5f, 0, 0.5f, 1)));
}

TEST_F(Rasterizer, HalfTransparentQuadOverTransparentClearKeepsItsColour) {
    list.clearColor = Color(0, 0, 0, 0);
    Quad(list, textures.White(), 0, 0, 10, 10, Color(1, 0, 0, 0.5f));
    const Image img = Rasterize(list, textures, 10, 10);
    // The result holds colour that is not multiplied by alpha. Over a fully transparent pixel the
    // red must stay 1; a plain mix with the black underneath would halve it.
    EXPECT_TRUE(PixelIs(img, 5, 5, Color(1, 0, 0, 0.5f)));
}

TEST_F(Rasterizer, EveryPixelOfAQuadIsBlendedOnce) {
    // The two triangles share a diagonal; blending it twice would show as a brighter line.
    const struct {
        // In the first case x runs from 0.3 to 37.6, which takes in the centres 0.5 to 37.5, so
        // pixels 0 to 37; y from 0.7 to 29.2 takes in 1.5 to 28.5, so pixels 1 to 28.
        float x0, y0, x1, y1;
        int px0, py0, px1, py1;  // pixels whose centres lie inside
    } quads[] = {{0.3f, 0.7f, 37.6f, 29.2f, 0, 1, 37, 28}, {2, 2, 34, 34, 2, 2, 33, 33}};
    for (const auto& q : quads) {
        DrawList one;
        one.clearColor = Color::Black();
        Quad(one, textures.White(), q.x0, q.y0, q.x1, q.y1, Color(1, 1, 1, 0.5f));
        const Image img = Rasterize(one, textures, 40, 40);
        // One blend of half-transparent white over black gives 0.5, a second would give 0.75, and
        // a hole would stay 0.
        for (int y = q.py0; y <= q.py1; ++y)
            for (int x = q.px0; x <= q.px1; ++x) ASSERT_TRUE(PixelIs(img, x, y, Color(0.5f, 0.5f, 0.5f, 1)));
        EXPECT_TRUE(PixelIs(img, q.px1 + 1, q.py1, Color::Black()));
    }
}

TEST_F(Rasterizer, QuadsAtFractionalPlacesCoverTheirDiagonalExactlyOnce) {
    // Along the shared diagonal the two triangles must agree on every pixel, even where a
    // pixel centre lies exactly on it and rounding differs: no holes, no double blending.
    // Corners on a tenth-of-a-pixel grid, as card sizes of 1.4 by 1.96 units give.
    uint32_t seed = 12345;
    auto next = [&seed](int steps) {
        // Unsigned overflow wraps by definition, which the generator relies on. The low 8 bits are
        // dropped because they repeat after short periods in a generator of this kind.
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>((seed >> 8) % steps) * 0.1f;
    };
    struct Box {
        float x0, y0, x1, y1;
    };
    // The second box has its corners on pixel centres, so centres fall exactly on its edges.
    std::vector<Box> boxes = {{52, 120.8f, 108, 199.2f}, {0.5f, 0.5f, 10.5f, 20.5f}};
    for (int i = 0; i < 300; ++i) {
        const float x0 = next(1500), y0 = next(1500);
        // Sides are 4 to 53.9 long and start at 149.9 at most, so a box ends by 203.8 and fits the
        // 220 pixel picture. Braces evaluate their elements left to right, which keeps the
        // sequence of random numbers fixed.
        boxes.push_back({x0, y0, x0 + 4 + next(500), y0 + 4 + next(500)});
    }
    for (const Box& q : boxes) {
        DrawList one;
        one.clearColor = Color::Black();
        Quad(one, textures.White(), q.x0, q.y0, q.x1, q.y1, Color(1, 1, 1, 0.5f));
        // The loops below leave a margin at the edges, where rounding may decide either way. For y
        // from 120.8 to 199.2 they check rows 122 to 198, although the centre of row 121 is inside
        // too.
        const Image img = Rasterize(one, textures, 220, 220);
        // Pixels whose centres lie inside, edges left out.
        for (int y = static_cast<int>(std::floor(q.y0 + 0.5f)) + 1; y + 0.5f < q.y1 - 0.01f; ++y)
            for (int x = static_cast<int>(std::floor(q.x0 + 0.5f)) + 1; x + 0.5f < q.x1 - 0.01f; ++x)
                ASSERT_TRUE(PixelIs(img, x, y, Color(0.5f, 0.5f, 0.5f, 1)))
                    << "quad (" << q.x0 << ", " << q.y0 << ") to (" << q.x1 << ", " << q.y1 << ")";
    }
}

TEST_F(Rasterizer, AdjacentQuadsLeaveNoGapAndNoOverlap) {
    // The shared edge at 10.5 passes through the centre of pixel 10. Exactly one of the two quads
    // must claim it: 0 would be a gap and 0.75 an overlap.
    Quad(list, textures.White(), 0, 0, 10.5f, 10, Color(1, 1, 1, 0.5f));
    Quad(list, textures.White(), 10.5f, 0, 20, 10, Color(1, 1, 1, 0.5f));
    list.clearColor = Color::Black();
    const Image img = Rasterize(list, textures, 20, 10);
    for (int x = 0; x < 20; ++x) ASSERT_TRUE(PixelIs(img, x, 5, Color(0.5f, 0.5f, 0.5f, 1)));
}

// A white left half and a black right half, with a sharp edge between columns 19 and 20.
void HardEdge(DrawList& list, TextureRegistry& textures) {
    // The black half is simply the clear colour, so on a larger picture everything outside the 20
    // by 40 white block is black. This replaces the fixture's blue.
    list.clearColor = Color::Black();
    Quad(list, textures.White(), 0, 0, 20, 40, Color::White());
}

TEST_F(Rasterizer, BlurSoftensAHardEdge) {
    HardEdge(list, textures);
    list.AddBlur(1.0f);
    const Image img = Rasterize(list, textures, 40, 40);
    // The edge lies between these two pixels, so blurring must darken the left one and brighten
    // the right one while keeping their order.
    const float left = img.Get(19, 20).r, right = img.Get(20, 20).r;
    EXPECT_LT(left, 0.95f);
    EXPECT_GT(right, 0.05f);
    EXPECT_GT(left, right);
    EXPECT_TRUE(PixelIs(img, 2, 20, Color::White()));   // far from the edge: unchanged
    EXPECT_TRUE(PixelIs(img, 37, 20, Color::Black()));
}

TEST_F(Rasterizer, StrongerBlurSpreadsFurther) {
    DrawList weak, strong;
    HardEdge(weak, textures);
    HardEdge(strong, textures);
    weak.AddBlur(0.3f);
    strong.AddBlur(1.0f);
    const Image a = Rasterize(weak, textures, 200, 200);
    const Image b = Rasterize(strong, textures, 200, 200);
    // Pixel 23 lies on the black side, its centre 3.5 pixels from the edge, so its brightness is
    // white carried over by the blur.
    EXPECT_GT(b.Get(23, 20).r, a.Get(23, 20).r);
}

TEST_F(Rasterizer, BlurOnlyTouchesWhatWasDrawnBeforeIt) {
    HardEdge(list, textures);
    list.AddBlur(1.0f);
    Quad(list, textures.White(), 20, 0, 40, 10, Color(1, 0, 0));  // drawn after: stays sharp
    const Image img = Rasterize(list, textures, 40, 40);
    EXPECT_TRUE(PixelIs(img, 20, 5, Color(1, 0, 0)));
    // Below the red quad the same edge is still soft, so the later drawing did not undo the blur.
    EXPECT_GT(img.Get(20, 30).r, 0.05f);
}

TEST_F(Rasterizer, ZeroBlurChangesNothing) {
    HardEdge(list, textures);
    list.AddBlur(0.0f);
    // Added by hand as well, so that a command of strength zero reaches Rasterize whatever AddBlur
    // does with a zero.
    list.commands.push_back({DrawCommand::Kind::BlurBackdrop, 0, 0, 0, 0.0f});
    const Image img = Rasterize(list, textures, 40, 40);
    EXPECT_TRUE(PixelIs(img, 19, 20, Color::White()));
    EXPECT_TRUE(PixelIs(img, 20, 20, Color::Black()));
}

TEST_F(Rasterizer, BlurKeepsAUniformPictureUniform) {
    list.clearColor = Color(0.3f, 0.6f, 0.9f, 1);
    list.AddBlur(1.0f);
    const Image img = Rasterize(list, textures, 30, 30);
    // Steps of 7 sample 0 to 28, the corner included. A blur whose weights did not add up to one,
    // or that read black beyond the border, would show up here.
    for (int y = 0; y < 30; y += 7)
        for (int x = 0; x < 30; x += 7) ASSERT_TRUE(PixelIs(img, x, y, Color(0.3f, 0.6f, 0.9f, 1)));
}

}  // namespace
