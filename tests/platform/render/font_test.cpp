/*
 * Checks that a system font is baked into a texture held by a TextureRegistry, and that the text
 * measured and laid out from it agrees with that texture. The FontTest cases share a font loaded
 * in SetUp and compare Layout's quads with MeasureWidth, the font's metrics or the baked pixels.
 * The FontLoad cases build their own Font and cover refused loads, watching the result, the loaded
 * state and, for bad files, the captured warnings. Tests that need a real font are skipped where
 * none is installed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/log.h"
#include "platform/render/font.h"
#include "platform/render/texture.h"

namespace {

// A skip or a failed assertion in SetUp keeps the test body from running, so the bodies may take a
// loaded font for granted. Members are destroyed in reverse order, so the font goes before the
// registry that holds its texture.
class FontTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = Font::FindSystemFont();
        if (path.empty()) GTEST_SKIP() << "DejaVu Sans is not installed";
        ASSERT_TRUE(font.Load(path, textures, 32.0f));
    }
    std::string path;
    TextureRegistry textures;
    Font font;
};

TEST_F(FontTest, BakesIntoATextureOfTheRegistry) {
    ASSERT_TRUE(font.Loaded());
    const Texture* tex = textures.Find(font.Texture());
    ASSERT_NE(tex, nullptr);
    EXPECT_FALSE(tex->image.Empty());
    EXPECT_FLOAT_EQ(font.BakePixels(), 32.0f);
    EXPECT_GT(font.Ascent(), 0);
    EXPECT_LT(font.Descent(), 0);
    EXPECT_NEAR(font.Ascent() - font.Descent(), 32.0f, 0.5f);  // the baked size is the line height
    // Glyph coverage lives in the alpha channel: some pixels drawn, not all.
    int covered = 0;
    // Starting at byte 3 and stepping by 4 visits the alpha byte of the RGBA pixels; the
    // comparison adds 1 for a pixel more than half covered.
    for (size_t i = 3; i < tex->image.pixels.size(); i += 4) covered += tex->image.pixels[i] > 128;
    EXPECT_GT(covered, 500);
    EXPECT_LT(covered, tex->image.width * tex->image.height / 2);
}

TEST_F(FontTest, WiderTextMeasuresWiderAndLaysOutWider) {
    std::vector<GlyphQuad> one, three;
    font.Layout("W", one);
    font.Layout("WWW", three);
    ASSERT_EQ(one.size(), 1u);
    ASSERT_EQ(three.size(), 3u);
    EXPECT_GT(font.MeasureWidth("WWW"), 2.5f * font.MeasureWidth("W"));
    // The third W starts two advances after the first, so its right edge must move by about the
    // width of "WW"; the factor 0.9 leaves room for rounding.
    EXPECT_GT(three.back().x1, one.back().x1 + font.MeasureWidth("WW") * 0.9f);
    EXPECT_LT(font.MeasureWidth("i"), font.MeasureWidth("W"));
}

TEST_F(FontTest, GlyphsSitOnTheBaselineAndInsideTheTexture) {
    std::vector<GlyphQuad> quads;
    font.Layout("Score: 120", quads);
    ASSERT_EQ(quads.size(), 9u);  // the space draws nothing
    for (const GlyphQuad& q : quads) {
        EXPECT_LT(q.x0, q.x1);
        EXPECT_LT(q.y0, q.y1);
        // Quad y grows downwards from the baseline at 0 while Descent is negative, so the sign is
        // flipped: a descent of -7 allows y1 up to 8, with one pixel of slack.
        EXPECT_LE(q.y1, -font.Descent() + 1);  // nothing below the descent
        EXPECT_GE(q.y0, -font.Ascent() - 1);
        for (float t : {q.u0, q.u1, q.v0, q.v1}) {
            EXPECT_GE(t, 0.0f);
            EXPECT_LE(t, 1.0f);
        }
    }
    EXPECT_LT(quads[0].x0, quads[1].x0);
    // Widths must add up, so the space contributes its advance here although it yields no quad.
    EXPECT_NEAR(font.MeasureWidth("a b"), font.MeasureWidth("a") + font.MeasureWidth(" ") + font.MeasureWidth("b"), 1e-3);
    EXPECT_GT(font.MeasureWidth(" "), 0);
}

TEST_F(FontTest, CharactersOutsideTheAtlasShowAsAQuestionMark) {
    EXPECT_FLOAT_EQ(font.MeasureWidth("\xc3\xa9"), font.MeasureWidth("?"));  // e acute, two bytes
    EXPECT_FLOAT_EQ(font.MeasureWidth("\xe2\x82\xac!"), font.MeasureWidth("?!"));  // euro sign
    EXPECT_FLOAT_EQ(font.MeasureWidth("\xff\xfe"), font.MeasureWidth("??"));  // not UTF-8
    // A sequence that breaks off early counts as one character, whereas the two invalid bytes
    // above count as one each.
    EXPECT_FLOAT_EQ(font.MeasureWidth("\xe2\x82"), font.MeasureWidth("?"));   // cut short
    std::vector<GlyphQuad> quads;
    // Tab and newline get no special treatment: they become visible question marks, not spacing or
    // a line break.
    font.Layout("\t\n", quads);
    EXPECT_EQ(quads.size(), 2u);
}

TEST_F(FontTest, TheTextureEndsBelowTheLowestGlyph) {
    // Rows the packer never reached would only cost memory.
    const Texture* tex = textures.Find(font.Texture());
    ASSERT_NE(tex, nullptr);
    EXPECT_LT(tex->image.height, tex->image.width);
    std::string all;
    // Codes 33 to 126 are the 94 printable ASCII characters without the space, so the quad count
    // can be compared with the string length.
    for (char c = 33; c < 127; ++c) all += c;
    std::vector<GlyphQuad> quads;
    font.Layout(all, quads);
    ASSERT_EQ(quads.size(), all.size());
    float lowest = 0;
    for (const GlyphQuad& q : quads) {
        EXPECT_LE(q.v1, 1.0f);
        lowest = std::max(lowest, q.v1);
    }
    // The lowest glyph must end within 4 rows of the bottom edge: with a height of 128, v1 has to
    // exceed 0.96875.
    EXPECT_GT(lowest, 1.0f - 4.0f / tex->image.height);
}

TEST_F(FontTest, DefaultFontGivesEachRegistryItsOwnTexture) {
    TextureRegistry a, b;
    // With equal ids, a font wrongly shared between the registries would still be found in both,
    // and the lookups below would prove nothing.
    b.Create(Image(2, 2));  // so the ids differ
    Font& fa = DefaultFont(a);
    Font& fb = DefaultFont(b);
    ASSERT_TRUE(fa.Loaded());
    ASSERT_TRUE(fb.Loaded());
    EXPECT_NE(a.Find(fa.Texture()), nullptr);
    EXPECT_NE(b.Find(fb.Texture()), nullptr);
    EXPECT_EQ(&DefaultFont(a), &fa);  // loaded once per registry
    EXPECT_EQ(a.Count(), 1u);
    EXPECT_NE(&DefaultFont(a, true), &fa);
    EXPECT_GT(DefaultFont(a, true).MeasureWidth("Moves"), 0);
}

TEST(FontLoad, MissingFileLeavesTheFontUnloadedWithAWarning) {
    Log::Capture capture;
    TextureRegistry textures;
    Font font;
    EXPECT_FALSE(font.Load("/nonexistent/folder/NoSuchFont.ttf", textures));
    EXPECT_FALSE(font.Loaded());
    EXPECT_EQ(textures.Count(), 0u);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
    // Starts with one stale quad, so the empty result shows that Layout clears its output even
    // when no font is loaded.
    std::vector<GlyphQuad> quads{{}};
    font.Layout("Hello", quads);
    EXPECT_TRUE(quads.empty());
    EXPECT_EQ(font.MeasureWidth("Hello"), 0.0f);
}

TEST(FontLoad, DamagedFileIsRefusedWithoutHarm) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "quorvane_damaged_font.ttf";
    // The explicit lengths keep the zero bytes; built from a plain literal, the third string would
    // end before its first byte.
    const std::string contents[] = {std::string("not a font at all, just some text"), std::string(3, '\0'),
                                    std::string("\x00\x01\x00\x00\x00\x40", 6) + std::string(200, '\xff')};
    for (const std::string& bytes : contents) {
        {
            // The inner scope closes the stream, so the bytes are on disk before Load opens the
            // file.
            std::ofstream out(file, std::ios::binary);
            out << bytes;
        }
        Log::Capture capture;
        TextureRegistry textures;
        Font font;
        EXPECT_FALSE(font.Load(file.string(), textures));
        EXPECT_FALSE(font.Loaded());
        EXPECT_GE(capture.Count(LogLevel::Warning), 1);
    }
    std::filesystem::remove(file);
}

TEST(FontLoad, AbsurdBakeSizeIsRefused) {
    const std::string path = Font::FindSystemFont();
    if (path.empty()) GTEST_SKIP() << "DejaVu Sans is not installed";
    Log::Capture capture;
    TextureRegistry textures;
    Font font;
    // The path is that of a real font, so the size is what makes Load refuse.
    EXPECT_FALSE(font.Load(path, textures, 0.0f));
    EXPECT_FALSE(font.Load(path, textures, -5.0f));
    EXPECT_FALSE(font.Loaded());
}

}  // namespace
