// The SDL renderer against the software rasteriser: the same draw list, read back at
// chosen pixels, must give the same colours (within SDL's 8-bit rounding).

#include "backends/sdl/frame_renderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/common/frame_change.h"
#include "platform/render/draw_list.h"
#include "platform/render/rasterizer.h"
#include "platform/render/texture.h"
#include "sdl_test_support.h"

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;
constexpr int kTolerance = 3;

DrawVertex V(float x, float y, float u, float v, Color c = Color::White()) { return {x, y, u, v, c.ToRGBA8()}; }

void AddRect(DrawList& list, uint32_t texture, float x0, float y0, float x1, float y1, Color c = Color::White(),
             float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1) {
    list.AddQuad(texture, V(x0, y0, u0, v0, c), V(x1, y0, u1, v0, c), V(x1, y1, u1, v1, c), V(x0, y1, u0, v1, c));
}

// A 2x2 picture with four distinct texels: red, green / blue, white half transparent.
Image FourTexels() {
    Image img(2, 2);
    img.Set(0, 0, Color(1, 0, 0, 1));
    img.Set(1, 0, Color(0, 1, 0, 1));
    img.Set(0, 1, Color(0, 0, 1, 1));
    img.Set(1, 1, Color(1, 1, 1, 0.5f));
    return img;
}

class FrameRendererTest : public ::testing::Test {
protected:
    struct Probe {
        int x, y;
        const char* what;
    };

    // Draws the list both ways and compares the probes.
    void ExpectMatchesRasterizer(const std::vector<Probe>& probes, int tolerance = kTolerance) {
        ASSERT_TRUE(renderer.Draw(list, textures));
        const Image expected = Rasterize(list, textures, kWidth, kHeight);
        for (const Probe& p : probes) {
            const Rgba8 got = target.ReadPixel(p.x, p.y);
            const Rgba8 want = PixelOf(expected, p.x, p.y);
            EXPECT_LE(Difference(got, want), tolerance)
                << p.what << " at (" << p.x << ", " << p.y << "): SDL " << got.r << "," << got.g << "," << got.b << ","
                << got.a << " rasteriser " << want.r << "," << want.g << "," << want.b << "," << want.a;
        }
    }

    SoftwareTarget target{kWidth, kHeight};
    SdlFrameRenderer renderer{target.Renderer()};
    TextureRegistry textures;
    DrawList list;
};

TEST_F(FrameRendererTest, ClearsToTheListsColour) {
    list.clearColor = Color(0.2f, 0.4f, 0.6f, 1);
    ExpectMatchesRasterizer({{0, 0, "corner"}, {40, 30, "middle"}});
    const Rgba8 p = target.ReadPixel(5, 5);
    EXPECT_NEAR(p.r, 51, 1);
    EXPECT_NEAR(p.g, 102, 1);
    EXPECT_NEAR(p.b, 153, 1);
}

TEST_F(FrameRendererTest, SolidAndHalfTransparentQuadsBlendLikeTheRasterizer) {
    list.clearColor = Color(0, 0, 1, 1);
    AddRect(list, textures.White(), 4, 4, 30, 30, Color(1, 0, 0, 1));
    AddRect(list, textures.White(), 20, 10, 50, 40, Color(0, 1, 0, 0.5f));
    ExpectMatchesRasterizer({{10, 10, "opaque red"},
                             {25, 20, "green half over red"},
                             {45, 35, "green half over the clear colour"},
                             {60, 5, "clear colour"}});
    const Rgba8 mix = target.ReadPixel(25, 20);
    EXPECT_NEAR(mix.r, 128, 2);
    EXPECT_NEAR(mix.g, 128, 2);
}

TEST_F(FrameRendererTest, TextureBytesAreReadAsRgbaAndUvsPickTheTexels) {
    const uint32_t tex = textures.Create(FourTexels(), /*smooth=*/false);
    list.clearColor = Color(0, 0, 0, 1);
    AddRect(list, tex, 0, 0, 32, 32);
    ExpectMatchesRasterizer({{8, 8, "red texel"}, {24, 8, "green texel"}, {8, 24, "blue texel"},
                             {24, 24, "half-transparent white texel"}});
    const Rgba8 red = target.ReadPixel(8, 8);
    EXPECT_GT(red.r, 250);
    EXPECT_LT(red.g, 5);
    EXPECT_LT(red.b, 5);
    const Rgba8 blue = target.ReadPixel(8, 24);
    EXPECT_GT(blue.b, 250);
    EXPECT_LT(blue.r, 5);
}

TEST_F(FrameRendererTest, SubRectangleUvsAndVertexColourModulateTheTexture) {
    const uint32_t tex = textures.Create(FourTexels(), /*smooth=*/false);
    list.clearColor = Color(0, 0, 0, 1);
    // Only the green texel, stretched, tinted to half brightness.
    AddRect(list, tex, 10, 10, 40, 40, Color(0.5f, 0.5f, 0.5f, 1), 0.5f, 0, 1, 0.5f);
    ExpectMatchesRasterizer({{15, 15, "tinted green"}, {35, 35, "tinted green"}, {5, 5, "outside"}});
    const Rgba8 p = target.ReadPixel(25, 25);
    EXPECT_NEAR(p.g, 128, 2);
    EXPECT_LT(p.r, 5);
}

TEST_F(FrameRendererTest, SmoothTexturesAreFilteredBilinearly) {
    // Black to white across 2 texels, stretched over 40 pixels: the middle is grey.
    Image ramp(2, 1);
    ramp.Set(0, 0, Color(0, 0, 0, 1));
    ramp.Set(1, 0, Color(1, 1, 1, 1));
    const uint32_t tex = textures.Create(ramp, /*smooth=*/true);
    AddRect(list, tex, 0, 0, 40, 20);
    ASSERT_TRUE(renderer.Draw(list, textures));
    const Rgba8 middle = target.ReadPixel(20, 10);
    EXPECT_GT(middle.r, 90);
    EXPECT_LT(middle.r, 165);
    EXPECT_LT(target.ReadPixel(2, 10).r, 20);
    EXPECT_GT(target.ReadPixel(38, 10).r, 235);
}

TEST_F(FrameRendererTest, AQuadLargerThanTheOutputShowsTheRightPartOfItsTexture) {
    // Four quarters of 4x4 texels each, coloured as FourTexels.
    const Image quarters = FourTexels();
    Image big(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) big.Set(x, y, quarters.Get(x / 4, y / 4));
    const uint32_t tex = textures.Create(big, /*smooth=*/false);
    list.clearColor = Color(0, 0, 0, 1);
    // 4x the output's size, centred: the output sees the middle, where the quarters meet.
    // (The cut falls on texel edges: SDL's software renderer copies whole texels.)
    AddRect(list, tex, -96, -72, 160, 120);
    ExpectMatchesRasterizer({{4, 4, "red"}, {60, 4, "green"}, {4, 44, "blue"}, {60, 44, "white, half"}});
    EXPECT_GT(target.ReadPixel(30, 22).r, 250);  // just above left of the middle: red
    EXPECT_GT(target.ReadPixel(34, 22).g, 250);  // just above right: green
}

TEST_F(FrameRendererTest, LaterCommandsDrawAboveEarlierOnes) {
    const uint32_t tex = textures.Create(FourTexels(), /*smooth=*/false);
    AddRect(list, textures.White(), 0, 0, 40, 40, Color(1, 1, 0, 1));
    AddRect(list, tex, 10, 10, 30, 30, Color::White(), 0, 0.5f, 0.5f, 1);  // blue texel
    AddRect(list, textures.White(), 20, 20, 50, 45, Color(1, 0, 1, 1));
    ASSERT_EQ(list.commands.size(), 3u);
    ExpectMatchesRasterizer({{5, 5, "yellow"}, {15, 15, "blue over yellow"}, {25, 25, "magenta over blue"}});
    EXPECT_EQ(renderer.LastGeometryCalls(), 3);
}

TEST_F(FrameRendererTest, OneGeometryCallPerCommandHoweverManyQuads) {
    for (int i = 0; i < 10; ++i) AddRect(list, textures.White(), i * 6.0f, 0, i * 6.0f + 5, 5, Color(1, 0, 0, 1));
    ASSERT_EQ(list.commands.size(), 1u);
    ASSERT_TRUE(renderer.Draw(list, textures));
    EXPECT_EQ(renderer.LastGeometryCalls(), 1);
    EXPECT_GT(target.ReadPixel(56, 2).r, 250);
}

TEST_F(FrameRendererTest, ChangedTextureIsUploadedAgainOnlyWhenItsVersionChanges) {
    const uint32_t tex = textures.Create(Image(4, 4, Color(1, 0, 0, 1)));
    AddRect(list, tex, 0, 0, kWidth, kHeight);
    ASSERT_TRUE(renderer.Draw(list, textures));
    ASSERT_TRUE(renderer.Draw(list, textures));
    EXPECT_EQ(renderer.Textures().UploadCount(), 1u);
    EXPECT_TRUE(renderer.Textures().IsCurrentFor(list, textures));

    textures.Update(tex, Image(4, 4, Color(0, 1, 0, 1)));
    EXPECT_FALSE(renderer.Textures().IsCurrentFor(list, textures));
    ASSERT_TRUE(renderer.Draw(list, textures));
    EXPECT_EQ(renderer.Textures().UploadCount(), 2u);
    EXPECT_GT(target.ReadPixel(10, 10).g, 250);

    textures.Update(tex, Image(8, 2, Color(0, 0, 1, 1)));  // a new size makes a new texture
    ASSERT_TRUE(renderer.Draw(list, textures));
    EXPECT_GT(target.ReadPixel(10, 10).b, 250);
}

TEST_F(FrameRendererTest, ANewRegistryStartsTheCacheAfresh) {
    const uint32_t tex = textures.Create(Image(4, 4, Color(1, 0, 0, 1)));
    AddRect(list, tex, 0, 0, kWidth, kHeight);
    ASSERT_TRUE(renderer.Draw(list, textures));
    TextureRegistry other;
    const uint32_t same = other.Create(Image(4, 4, Color(0, 0, 1, 1)));
    ASSERT_EQ(same, tex);  // the same id in another registry
    ASSERT_TRUE(renderer.Draw(list, other));
    EXPECT_GT(target.ReadPixel(10, 10).b, 250);
}

TEST_F(FrameRendererTest, CommandsOutsideTheListOrWithUnknownTexturesDrawNothing) {
    list.clearColor = Color(0, 0, 0, 1);
    AddRect(list, textures.White(), 0, 0, 20, 20, Color(1, 0, 0, 1));
    DrawCommand beyond = list.commands.back();
    beyond.firstIndex = 600;
    list.commands.push_back(beyond);
    DrawCommand ragged = list.commands.front();
    ragged.indexCount = 5;  // not whole triangles: the last two indices are left out
    list.commands.push_back(ragged);
    DrawCommand unknown = list.commands.front();
    unknown.texture = 999;
    list.commands.push_back(unknown);
    renderer.Draw(list, textures);
    EXPECT_GT(target.ReadPixel(5, 5).r, 250);
    EXPECT_LT(target.ReadPixel(30, 30).r, 5);
}

TEST_F(FrameRendererTest, ARegionRedrawChangesOnlyThatRegionOfTheKeptFrame) {
    list.clearColor = Color(0, 0, 0, 1);
    AddRect(list, textures.White(), 0, 0, 20, 20, Color(1, 0, 0, 1));
    AddRect(list, textures.White(), 40, 10, 60, 30, Color(0, 0, 1, 1));
    ASSERT_TRUE(renderer.Draw(list, textures));

    DrawList next = list;
    for (int i = 0; i < 4; ++i) next.vertices[i].rgba = Color(0, 1, 0, 1).ToRGBA8();  // the red square turns green
    for (int i = 4; i < 8; ++i) next.vertices[i].rgba = Color(1, 1, 0, 1).ToRGBA8();  // outside the region
    ASSERT_TRUE(renderer.DrawRegion(next, textures, PixelRect{0, 0, 30, 30}));
    EXPECT_TRUE(renderer.LastWasRegion());
    EXPECT_GT(target.ReadPixel(10, 10).g, 250);  // redrawn
    EXPECT_LT(target.ReadPixel(10, 10).r, 5);
    EXPECT_GT(target.ReadPixel(50, 20).b, 250);  // kept from the last frame, not redrawn
    EXPECT_LT(target.ReadPixel(25, 25).g, 5);    // inside the region, the clear colour

    // A region redraw of the right region gives what a whole redraw gives.
    list = next;
    ASSERT_TRUE(renderer.DrawRegion(list, textures, PixelRect{38, 8, 24, 24}));
    ExpectMatchesRasterizer({{10, 10, "green"}, {50, 20, "yellow"}, {35, 5, "clear"}});
}

TEST_F(FrameRendererTest, ARegionRedrawWithNoKeptFrameOrABlurDrawsTheWhole) {
    AddRect(list, textures.White(), 0, 0, 20, 20, Color(1, 0, 0, 1));
    ASSERT_TRUE(renderer.DrawRegion(list, textures, PixelRect{0, 0, 5, 5}));  // nothing kept yet
    EXPECT_FALSE(renderer.LastWasRegion());
    EXPECT_GT(target.ReadPixel(15, 15).r, 250);
    list.AddBlur(1.0f);
    ASSERT_TRUE(renderer.DrawRegion(list, textures, PixelRect{0, 0, 5, 5}));
    EXPECT_FALSE(renderer.LastWasRegion());
}

// A card over a table stretched twice its size (as the game draws its felt), and a faded
// ghost card gliding over both.
DrawList GhostOverTable(uint32_t table, uint32_t card, float ghostX, Color cardColor, bool ghost = true) {
    DrawList l;
    l.clearColor = Color(0, 0.3f, 0, 1);
    AddRect(l, table, 0, 0, kWidth, kHeight);  // stretched from 2x2 texels
    AddRect(l, card, 10, 8, 30, 36, cardColor);
    if (ghost) AddRect(l, card, ghostX, 12, ghostX + 20, 40, Color(1, 1, 1, 0.6f));
    return l;
}

TEST_F(FrameRendererTest, AGhostOverAStillTableDrawsLikeAWholeFrameFromTheKeptStart) {
    Image tableImage(kWidth / 2, kHeight / 2);
    for (int y = 0; y < tableImage.height; ++y)
        for (int x = 0; x < tableImage.width; ++x) tableImage.Set(x, y, Color((x * 7 % 5) / 5.0f, 0.5f, (y * 3 % 4) / 4.0f, 1));
    // Sampled texel by texel, as the game's pictures come out in a window (the region's cuts
    // assume it; this test's target is not a window).
    const uint32_t table = textures.Create(std::move(tableImage), false);
    Image cardImage(20, 28);  // drawn at its own size
    for (int y = 0; y < cardImage.height; ++y)
        for (int x = 0; x < cardImage.width; ++x)
            cardImage.Set(x, y, Color(0.9f, 0.8f, 0.04f * x, (x + y) % 3 ? 1.0f : 0.4f));
    const uint32_t card = textures.Create(std::move(cardImage), false);
    SoftwareTarget wholeTarget{kWidth, kHeight};
    SdlFrameRenderer whole{wholeTarget.Renderer()};
    FrameChange change;

    struct Step {
        const char* what;
        DrawList list;
        bool fromKeptStart;
        bool moving = true;  // a tween runs (the glide); false as the ghost hides at its end
    };
    const Color yellow(1, 1, 0, 1), blue(0.2f, 0.4f, 1, 1);
    const Step steps[] = {
        {"the first frame", GhostOverTable(table, card, 2, yellow), false},
        {"the ghost moves", GhostOverTable(table, card, 5, yellow), false},
        {"and again: the start is kept", GhostOverTable(table, card, 8, yellow), true},
        {"further, into tiles not drawn yet", GhostOverTable(table, card, 40, yellow), true},
        {"back", GhostOverTable(table, card, 11, yellow), true},
        {"the card under it changes too", GhostOverTable(table, card, 14, blue), false},
        {"the ghost moves over the new card", GhostOverTable(table, card, 17, blue), false},
        {"again", GhostOverTable(table, card, 20, blue), true},
        {"the ghost hidden, nothing moving any more", GhostOverTable(table, card, 20, blue, false), true, false},
        {"shown again", GhostOverTable(table, card, 3, blue), true},
    };
    for (const Step& step : steps) {
        const FrameDifference diff = change.Update(step.list, kWidth, kHeight);
        if (diff.kind == FrameDifference::Kind::Whole) {
            ASSERT_TRUE(renderer.Draw(step.list, textures)) << step.what;
        } else {
            ASSERT_EQ(diff.kind, FrameDifference::Kind::Region) << step.what;
            ASSERT_TRUE(renderer.DrawRegion(step.list, textures, diff.region, diff.unchangedIndices, step.moving))
                << step.what;
            EXPECT_TRUE(renderer.LastWasRegion()) << step.what;
        }
        EXPECT_EQ(renderer.LastUsedKeptStart(), step.fromKeptStart) << step.what;
        ASSERT_TRUE(whole.Draw(step.list, textures));
        int differing = 0;
        std::string where;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (Difference(target.ReadPixel(x, y), wholeTarget.ReadPixel(x, y)) > 0 && differing++ == 0)
                    where = std::to_string(x) + "," + std::to_string(y) + " got " +
                            std::to_string(target.ReadPixel(x, y).r) + "," + std::to_string(target.ReadPixel(x, y).g) +
                            "," + std::to_string(target.ReadPixel(x, y).b) + " want " +
                            std::to_string(wholeTarget.ReadPixel(x, y).r) + "," +
                            std::to_string(wholeTarget.ReadPixel(x, y).g) + "," +
                            std::to_string(wholeTarget.ReadPixel(x, y).b);
        EXPECT_EQ(differing, 0) << step.what << ", the first at " << where << " (region " << diff.region.x << ","
                                << diff.region.y << " " << diff.region.width << "x" << diff.region.height << ")";
    }
}

// The felt stretched three times over (not a power of two) may only be cut on a grid of
// tiles; drawn from the kept start it is not cut at all, so the region stays the ghost's.
TEST_F(FrameRendererTest, OverTheKeptStartTheRegionDoesNotWidenForTheFeltBeneath) {
    constexpr int w = 192, h = 192;
    Image feltImage(w / 3, h / 3);
    for (int y = 0; y < feltImage.height; ++y)
        for (int x = 0; x < feltImage.width; ++x) feltImage.Set(x, y, Color((x * 5 % 7) / 7.0f, 0.4f, (y * 3 % 5) / 5.0f, 1));
    const uint32_t felt = textures.Create(std::move(feltImage), false);
    Image ghostImage(20, 28);
    for (int y = 0; y < ghostImage.height; ++y)
        for (int x = 0; x < ghostImage.width; ++x) ghostImage.Set(x, y, Color(0.9f, 0.05f * y, 0.04f * x, (x + y) % 4 ? 0.9f : 0.3f));
    const uint32_t ghost = textures.Create(std::move(ghostImage), false);
    auto frame = [&](float ghostX, float alpha) {
        DrawList l;
        l.clearColor = Color(0, 0.3f, 0, 1);
        AddRect(l, felt, 0, 0, w, h);
        AddRect(l, ghost, ghostX, 70, ghostX + 20, 98, Color(1, 1, 1, alpha));
        return l;
    };
    SoftwareTarget regionTarget{w, h}, wholeTarget{w, h};
    SdlFrameRenderer regions{regionTarget.Renderer()}, whole{wholeTarget.Renderer()};
    FrameChange change;
    const float xs[] = {70, 72, 74, 76, 79, 82, 84};
    for (size_t i = 0; i < std::size(xs); ++i) {
        const DrawList l = frame(xs[i], 1.0f - 0.05f * static_cast<float>(i));
        const FrameDifference diff = change.Update(l, w, h);
        if (diff.kind == FrameDifference::Kind::Whole) {
            ASSERT_TRUE(regions.Draw(l, textures));
        } else {
            ASSERT_TRUE(regions.DrawRegion(l, textures, diff.region, diff.unchangedIndices, true));
            if (regions.LastUsedKeptStart()) {
                const PixelRect& r = regions.LastRegion();
                EXPECT_TRUE(r.x == diff.region.x && r.y == diff.region.y && r.width == diff.region.width &&
                            r.height == diff.region.height)
                    << "frame " << i << ": drawn " << r.x << "," << r.y << " " << r.width << "x" << r.height
                    << ", changed " << diff.region.x << "," << diff.region.y << " " << diff.region.width << "x"
                    << diff.region.height << " (the felt's tiles are " << ExactGeometry::kTile << " pixels)";
            }
        }
        ASSERT_TRUE(whole.Draw(l, textures));
        int differing = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) differing += Difference(regionTarget.ReadPixel(x, y), wholeTarget.ReadPixel(x, y)) > 0;
        EXPECT_EQ(differing, 0) << "frame " << i;
    }
    EXPECT_TRUE(regions.LastUsedKeptStart()) << "the later frames come from the kept start";
}

TEST(FrameRendererBlur, SoftensWhatIsDrawnBeforeItAboutAsMuchAsTheRasterizer) {
    constexpr int w = 320, h = 240;  // full strength: a blur radius of 6 pixels
    SoftwareTarget target(w, h);
    SdlFrameRenderer renderer(target.Renderer());
    TextureRegistry textures;
    DrawList list;
    list.clearColor = Color(0, 0, 0, 1);
    AddRect(list, textures.White(), 0, 0, 160, h, Color(1, 1, 1, 1));  // white left half
    list.AddBlur(1.0f);
    AddRect(list, textures.White(), 250, 100, 300, 150, Color(1, 0, 0, 1));  // over the blur
    ASSERT_TRUE(renderer.Draw(list, textures));
    const Image expected = Rasterize(list, textures, w, h);

    // Across the edge both fall from white to black over a few pixels, alike within a margin
    // (a blur of the wrong size would be far off).
    for (int x : {148, 154, 158, 162, 166, 172}) {
        const Rgba8 got = target.ReadPixel(x, 120), want = PixelOf(expected, x, 120);
        EXPECT_LE(Difference(got, want), 40) << "x = " << x << ": SDL " << got.r << ", rasteriser " << want.r;
    }
    const Rgba8 inside = target.ReadPixel(156, 120), outside = target.ReadPixel(164, 120);
    EXPECT_GT(inside.r, 128);
    EXPECT_LT(inside.r, 250);
    EXPECT_GT(outside.r, 5);
    EXPECT_LT(outside.r, 128);
    // Far from the edge nothing changes; the square drawn after the blur stays sharp.
    EXPECT_GT(target.ReadPixel(40, 120).r, 250);
    EXPECT_LT(target.ReadPixel(220, 120).r, 5);
    EXPECT_GT(target.ReadPixel(252, 102).r, 250);
    EXPECT_LT(target.ReadPixel(248, 102).r, 5);
}

TEST(BackdropBlurLevels, FollowTheStrengthAndTheScreen) {
    struct Case {
        float strength;
        int width, height;
        int levels;
    };
    const Case cases[] = {
        {1.0f, 1280, 800, 5},  // radius 20: halved 5 times
        {0.5f, 1280, 800, 4},  // radius 10
        {1.0f, 640, 400, 4},   // radius 10
        {0.01f, 1280, 800, 2},  // radius 1, the smallest
        {1.0f, 40, 40, 2},
        {1.0f, 16384, 16384, 6},  // at most six
        {5.0f, 1280, 800, 5},     // strength beyond 1 counts as 1
    };
    for (const Case& c : cases)
        EXPECT_EQ(BackdropBlur::LevelsFor(c.strength, c.width, c.height), c.levels)
            << c.strength << " on " << c.width << "x" << c.height;
}

}  // namespace

TEST_F(FrameRendererTest, ReleasedPixelsOfAnUploadedTextureStillDrawAndAnUpdateUploadsAgain) {
    const uint32_t drawn = textures.Create(Image(4, 4, Color(1, 0, 0, 1)));
    const uint32_t notDrawn = textures.Create(Image(4, 4, Color(0, 1, 0, 1)));
    AddRect(list, drawn, 0, 0, kWidth, kHeight);
    ASSERT_TRUE(renderer.Draw(list, textures));
    renderer.Textures().ReleaseUploadedPixels(textures);
    EXPECT_FALSE(textures.Find(drawn)->HasPixels());
    EXPECT_TRUE(textures.Find(notDrawn)->HasPixels()) << "never uploaded: the engine's copy is the only one";

    // The cache's copy serves the next frames.
    EXPECT_TRUE(renderer.Textures().IsCurrentFor(list, textures));
    ASSERT_TRUE(renderer.Draw(list, textures));
    EXPECT_GT(target.ReadPixel(10, 10).r, 250);
    EXPECT_EQ(renderer.Textures().UploadCount(), 1u);

    // A redraw (as on a resize) brings new pixels, uploaded and released again.
    textures.Update(drawn, Image(4, 4, Color(0, 0, 1, 1)));
    ASSERT_TRUE(renderer.Draw(list, textures));
    EXPECT_GT(target.ReadPixel(10, 10).b, 250);
    renderer.Textures().ReleaseUploadedPixels(textures);
    EXPECT_FALSE(textures.Find(drawn)->HasPixels());
}

TEST_F(FrameRendererTest, ReleasingForAnotherRegistryOrAfterAFailedUploadKeepsThePixels) {
    const uint32_t tex = textures.Create(Image(4, 4, Color(1, 0, 0, 1)));
    AddRect(list, tex, 0, 0, kWidth, kHeight);
    ASSERT_TRUE(renderer.Draw(list, textures));
    TextureRegistry other;
    other.Create(Image(4, 4, Color(1, 0, 0, 1)));
    renderer.Textures().ReleaseUploadedPixels(other);
    EXPECT_TRUE(other.Find(tex)->HasPixels()) << "the cache holds nothing of that registry";

    // The cache lost its textures after the pixels were freed: drawn as nothing, no crash,
    // until the content updates the texture.
    renderer.Textures().ReleaseUploadedPixels(textures);
    renderer.ResetDeviceObjects();
    list.clearColor = Color(0, 0, 0, 1);
    ASSERT_TRUE(renderer.Draw(list, textures));
    EXPECT_LT(target.ReadPixel(10, 10).r, 5);
    textures.Update(tex, Image(4, 4, Color(0, 1, 0, 1)));
    ASSERT_TRUE(renderer.Draw(list, textures));
    EXPECT_GT(target.ReadPixel(10, 10).g, 250);
}
