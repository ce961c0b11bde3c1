/*
 * Tests the rank labels of the cards and the two sources of their shapes: an outline font found on
 * the machine and strokes built into the program. Labels are rasterized and judged by the amount
 * and bounds of their ink. The parameterized tests run once for each source, and those that need
 * the system font are skipped where it is absent.
 */
#include "content/art/glyphs.h"

#include <gtest/gtest.h>


#include "content/art/coverage.h"
#include "content/art/rank_label.h"
#include "content/art/stroke_font.h"
#include "support/platform/temp_dir.h"

using namespace art;

namespace {

// Ink of a label drawn into a 100 x 100 picture, with its bounds.
struct Ink {
    float area = 0;
    // The bounds start inside out so that the first inked pixel sets all four. A label without ink
    // keeps them so and would pass some of the limits below, which is why its area is tested too.
    int x0 = 1000, y0 = 1000, x1 = -1, y1 = -1;
};

Ink Measure(const Path& p) {
    // NonZero lets inner contours that run the other way stay open as holes.
    const CoverageMask m = Rasterize(p, 100, 100, FillRule::NonZero);
    Ink ink;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            const float a = m.At(x, y);
            // Traces of coverage up to 0.02 are ignored, so they cannot stretch the bounds.
            if (a <= 0.02f) continue;
            ink.area += a;
            ink.x0 = std::min(ink.x0, x);
            ink.y0 = std::min(ink.y0, y);
            ink.x1 = std::max(ink.x1, x);
            ink.y1 = std::max(ink.y1, y);
        }
    }
    return ink;
}

}  // namespace

TEST(ArtRankLabel, TextsOfTheThirteenRanks) {
    const char* expected[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    for (int rank = 1; rank <= 13; ++rank) EXPECT_EQ(RankText(rank), expected[rank - 1]);
    EXPECT_EQ(RankText(0), "");
    EXPECT_EQ(RankText(14), "");
}

// Every rank, with the system font and with the built-in strokes.
class ArtRankLabelFonts : public ::testing::TestWithParam<bool> {
protected:
    // A null font stands for the built-in strokes.
    const OutlineFont* Font() const { return GetParam() ? RankFont() : nullptr; }
    void SetUp() override {
        // Without this skip a missing font would pass null on, and the run named SystemFont would
        // only repeat the strokes.
        if (GetParam() && RankFont() == nullptr) GTEST_SKIP() << "no DejaVu font on this machine";
    }
};

TEST_P(ArtRankLabelFonts, EveryRankHasInkInsideItsBox) {
    // Covers x from 30 to 60 and y from 30 to 70; the limits below add a pixel or two for soft
    // edges.
    const Box box{30, 30, 30, 40};
    for (int rank = 1; rank <= 13; ++rank) {
        const Ink ink = Measure(RankLabelPath(rank, box, Font()));
        EXPECT_GT(ink.area, 80.0f) << RankText(rank);
        EXPECT_GE(ink.x0, 29) << RankText(rank);
        EXPECT_LE(ink.x1, 60) << RankText(rank);
        EXPECT_GE(ink.y0, 28) << RankText(rank);  // capitals reach the top of the box
        EXPECT_LE(ink.y0, rank == 11 || rank == 12 ? 38 : 32) << RankText(rank);  // J and Q make room for a descender
        EXPECT_LE(ink.y1, 70) << RankText(rank);  // nothing hangs below the box
    }
}

TEST_P(ArtRankLabelFonts, TenIsNarrowedToTheBoxWidth) {
    // Only 22 wide for two characters 40 high, so the ten has to be squeezed: its ink may run from
    // 19 to 42.
    const Box box{20, 20, 22, 40};
    const Ink ink = Measure(RankLabelPath(10, box, Font()));
    EXPECT_GE(ink.x0, 19);
    EXPECT_LE(ink.x1, 42);
    EXPECT_GT(ink.x1 - ink.x0, 18);  // still uses the width
}

TEST_P(ArtRankLabelFonts, LabelsOfDifferentRanksDiffer) {
    const Box box{10, 10, 40, 50};
    std::vector<float> areas;
    for (int rank = 1; rank <= 13; ++rank) {
        const CoverageMask m = Rasterize(RankLabelPath(rank, box, Font()), 64, 64, FillRule::NonZero);
        // Compares with lower ranks only, so each of the 78 pairs is tested once.
        for (int other = 1; other < rank; ++other) {
            const CoverageMask o = Rasterize(RankLabelPath(other, box, Font()), 64, 64, FillRule::NonZero);
            float d = 0;
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x) d += std::fabs(m.At(x, y) - o.At(x, y));
            // The differences of all pixels added up must exceed 40 fully covered pixels.
            EXPECT_GT(d, 40.0f) << RankText(rank) << " vs " << RankText(other);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(SystemAndBuiltIn, ArtRankLabelFonts, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "SystemFont" : "BuiltInStrokes"; });

TEST(ArtOutlineFont, MissingOrDamagedFileLoadsAsNull) {
    EXPECT_EQ(OutlineFont::Load("/nonexistent/quorvane/font.ttf"), nullptr);
    TempDir dir;
    TempDir::WriteFile(dir.File("junk.ttf"), "this is not a font file, only some words");
    EXPECT_EQ(OutlineFont::Load(dir.File("junk.ttf")), nullptr);
    TempDir::WriteFile(dir.File("empty.ttf"), "");
    EXPECT_EQ(OutlineFont::Load(dir.File("empty.ttf")), nullptr);
    // A file that starts like a font but is cut short.
    TempDir::WriteFile(dir.File("cut.ttf"), std::string("\x00\x01\x00\x00\x00\x10", 6) + std::string(40, '\0'));
    EXPECT_EQ(OutlineFont::Load(dir.File("cut.ttf")), nullptr);
    // A real font cut in half: its tables point past the end of the file.
    const std::string real = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    // This part runs only where the font is installed; elsewhere it is passed over and the rest of
    // the test still counts.
    if (OutlineFont::Load(real) != nullptr) {
        const std::string bytes = TempDir::ReadFile(real);
        TempDir::WriteFile(dir.File("half.ttf"), bytes.substr(0, bytes.size() / 2));
        EXPECT_EQ(OutlineFont::Load(dir.File("half.ttf")), nullptr);
    }
}

TEST(ArtOutlineFont, TextAdvancesAndSkipsUnknownCharacters) {
    const OutlineFont* font = RankFont();
    if (font == nullptr) GTEST_SKIP() << "no DejaVu font on this machine";
    float one = 0, two = 0, odd = 0;
    font->TextPath("8", 20, 0, &one);
    font->TextPath("88", 20, 0, &two);
    // The two bytes after the 8 are no printable characters; they must add nothing to the advance,
    // so the width equals that of a single 8.
    font->TextPath("8\x01\xff", 20, 0, &odd);
    EXPECT_GT(one, 8.0f);
    EXPECT_NEAR(two, 2 * one, 0.5f);
    EXPECT_FLOAT_EQ(odd, one);
}

TEST(ArtStrokeFont, DrawsTheRankCharactersAndNothingForOthers) {
    for (const char* text : {"A", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "J", "Q", "K"}) {
        // Moved right and down because Measure sees only the 100 x 100 pixels from the origin, and
        // ink at negative coordinates would be lost.
        EXPECT_GT(Measure(StrokeTextPath(text, 40).Transformed(Affine::Translate(20, 60))).area, 60.0f) << text;
    }
    // An unsupported character yields an empty path, not a substitute shape.
    EXPECT_TRUE(StrokeTextPath("%", 40).Empty());
}
