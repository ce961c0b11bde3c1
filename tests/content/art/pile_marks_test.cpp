#include "content/art/pile_marks.h"

#include <gtest/gtest.h>

#include "art_test_util.h"

using namespace art;
using namespace art_test;

namespace {

// Average difference per pixel in the middle of two places, away from the outline.
long MiddleDifference(const Image& a, const Image& b) {
    const int x0 = a.width / 4, x1 = a.width * 3 / 4, y0 = a.height / 4, y1 = a.height * 3 / 4;
    return RegionDifference(a, b, x0, y0, x1, y1) / ((x1 - x0) * (y1 - y0));
}

}  // namespace

TEST(ArtPileMarks, PlacesAreOutlinedCardsWithTheirOwnMarks) {
    for (const CardTheme& theme : {MakeDefaultTheme(), MakeCandyTheme()}) {
        const Image tableau = DrawTableauPlace(theme, 140, 196);
        const Image foundation = DrawFoundationPlace(theme, 140, 196);
        const Image hearts = DrawFoundationPlace(theme, 140, 196, 2);
        const Image stock = DrawStockPlace(theme, 140, 196);
        for (const Image* img : {&tableau, &foundation, &hearts, &stock}) {
            ASSERT_EQ(img->width, 140);
            EXPECT_EQ(Alpha(*img, 0, 0), 0);             // rounded corner
            EXPECT_GT(Alpha(*img, 70, 1), Alpha(*img, 70, 20));  // the outline is stronger than the inside
            EXPECT_LT(Alpha(*img, 70, 98), 200);          // a faint place, never a solid card
        }
        // Only the tableau place is bare inside; the others carry a mark.
        EXPECT_GT(MiddleDifference(foundation, tableau), 8) << theme.name;
        EXPECT_GT(MiddleDifference(stock, tableau), 8) << theme.name;
        EXPECT_GT(MiddleDifference(stock, foundation), 8) << theme.name;
        EXPECT_NE(Hash(foundation), Hash(hearts));
        EXPECT_NE(Hash(foundation), Hash(stock));
    }
}

TEST(ArtPileMarks, BadSizesGiveEmptyImages) {
    const CardTheme theme = MakeDefaultTheme();
    EXPECT_TRUE(DrawTableauPlace(theme, 0, 0).Empty());
    EXPECT_TRUE(DrawFoundationPlace(theme, -1, 5, 2).Empty());
    EXPECT_TRUE(DrawStockPlace(theme, 5, 0).Empty());
    // An unknown suit falls back to the plain ace mark.
    EXPECT_EQ(DrawFoundationPlace(theme, 70, 98, 9).pixels, DrawFoundationPlace(theme, 70, 98).pixels);
}
