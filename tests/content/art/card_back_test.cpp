/*
 * Draws card backs and table backgrounds for both themes and judges them by measurement, with no
 * stored reference pictures: average colours, differences between two pictures, pixel changes
 * along a row, and alpha. Repeated draws are compared byte for byte, so the patterns and the grain
 * have to come out the same each time. The colour limits are loose, which leaves some room to
 * retune a theme.
 */
#include "content/art/card_back.h"

#include <gtest/gtest.h>

#include "art_test_util.h"
#include "content/art/card_face.h"
#include "content/art/table_background.h"

using namespace art;
using namespace art_test;

namespace {

struct Average {
    double r = 0, g = 0, b = 0;
};

// x1 and y1 are exclusive. Each pixel is divided by the area as it is added, so the result stays
// on the 0 to 255 scale, and an empty rectangle gives zeros because the loops do not run.
Average AverageColour(const Image& img, int x0, int y0, int x1, int y1) {
    Average a;
    const double n = static_cast<double>(x1 - x0) * (y1 - y0);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            a.r += img.At(x, y)[0] / n;
            a.g += img.At(x, y)[1] / n;
            a.b += img.At(x, y)[2] / n;
        }
    }
    return a;
}

}  // namespace

TEST(ArtCardBack, ThemesHaveClearlyDifferentBacks) {
    const Image navy = DrawCardBack(MakeDefaultTheme(), 140, 196);
    const Image candy = DrawCardBack(MakeCandyTheme(), 140, 196);
    ASSERT_EQ(navy.width, 140);
    ASSERT_EQ(candy.height, 196);
    // The difference adds up four channels, so 100 for each pixel is a mean of 25 for each
    // channel.
    EXPECT_GT(RegionDifference(navy, candy, 0, 0, 140, 196) / (140 * 196), 100);
    // The window leaves out 20 pixels on each side, which keeps the rim and the corners out of the
    // average.
    const Average n = AverageColour(navy, 20, 20, 120, 176);
    EXPECT_GT(n.b, n.r + 30);  // navy
    EXPECT_LT(n.r + n.g + n.b, 3 * 128);
    const Average c = AverageColour(candy, 20, 20, 120, 176);
    EXPECT_GT(c.r + c.g + c.b, 3 * 160);  // pastel
}

TEST(ArtCardBack, HasAPlainRimAroundAPattern) {
    for (const CardTheme& theme : {MakeDefaultTheme(), MakeCandyTheme()}) {
        const Image back = DrawCardBack(theme, 140, 196);
        // The rim is one colour...
        EXPECT_EQ(back.Get(70, 3), back.Get(40, 3)) << theme.name;
        EXPECT_EQ(back.Get(2, 98), back.Get(2, 60)) << theme.name;
        // ...and inside it a pattern varies along a row.
        int changes = 0;
        // Each of the 100 neighbouring pairs adds 1 if its colours differ; a plain area would add
        // 0.
        for (int x = 20; x < 120; ++x) changes += back.Get(x, 40) != back.Get(x + 1, 40);
        EXPECT_GT(changes, 10) << theme.name;
    }
}

TEST(ArtCardBack, OpaqueWithTransparentCornersAndRepeatable) {
    const Image back = DrawCardBack(MakeDefaultTheme(), 70, 98);
    EXPECT_EQ(Alpha(back, 0, 0), 0);
    EXPECT_EQ(Alpha(back, 69, 97), 0);
    // The scan starts 8 pixels down and 2 in, to stay clear of the rounded corners.
    for (int y = 8; y < 90; y += 4)
        for (int x = 2; x < 68; x += 4) ASSERT_EQ(Alpha(back, x, y), 255);
    EXPECT_EQ(back.pixels, DrawCardBack(MakeDefaultTheme(), 70, 98).pixels);
    EXPECT_TRUE(DrawCardBack(MakeDefaultTheme(), 0, 10).Empty());
}

TEST(ArtTableBackground, DefaultIsGreenFeltDarkerAtTheEdges) {
    const Image felt = DrawTableBackground(MakeDefaultTheme(), 300, 500);
    ASSERT_EQ(felt.width, 300);
    const Average centre = AverageColour(felt, 130, 200, 170, 250);
    const Average corner = AverageColour(felt, 0, 0, 30, 30);
    EXPECT_GT(centre.g, centre.r * 1.5);
    EXPECT_GT(centre.g, centre.b * 1.5);
    EXPECT_GT(centre.g, corner.g + 20);  // vignette
    // Unlike a card back, the table has no cut corners, so the scan starts at (0, 0).
    for (int y = 0; y < 500; y += 7)
        for (int x = 0; x < 300; x += 7) ASSERT_EQ(Alpha(felt, x, y), 255);
    // A little grain: neighbours are not all equal.
    int changes = 0;
    for (int x = 100; x < 200; ++x) changes += felt.Get(x, 250) != felt.Get(x + 1, 250);
    EXPECT_GT(changes, 20);
}

TEST(ArtTableBackground, CandyRunsFromPinkToLilac) {
    const Image candy = DrawTableBackground(MakeCandyTheme(), 300, 500);
    const Average topLeft = AverageColour(candy, 0, 0, 30, 30);
    const Average bottomRight = AverageColour(candy, 270, 470, 300, 500);
    EXPECT_GT(topLeft.r, topLeft.b);          // pink
    EXPECT_GT(bottomRight.b, bottomRight.g);  // lilac
    // Blue has to gain on red from one corner to the other, which a flat tint would not manage.
    EXPECT_GT(bottomRight.b - bottomRight.r, topLeft.b - topLeft.r);
    EXPECT_GT(RegionDifference(candy, DrawTableBackground(MakeDefaultTheme(), 300, 500), 0, 0, 300, 500) / (300 * 500),
              200);
}

TEST(ArtTableBackground, SameThemeAndSizeGiveTheSamePicture) {
    for (const CardTheme& theme : {MakeDefaultTheme(), MakeCandyTheme()}) {
        EXPECT_EQ(DrawTableBackground(theme, 64, 40).pixels, DrawTableBackground(theme, 64, 40).pixels);
    }
    EXPECT_TRUE(DrawTableBackground(MakeDefaultTheme(), -5, 40).Empty());
}
