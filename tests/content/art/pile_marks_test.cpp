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

// In portrait the waste sits in the row of the foundations: it must not pass for one.
TEST(ArtPileMarks, TheWastePlaceIsADashedOutlineWithoutFillUnlikeAFoundation) {
    for (const CardTheme& theme : {MakeDefaultTheme(), MakeCandyTheme()}) {
        for (int w : {140, 70}) {
            SCOPED_TRACE(theme.name + " " + std::to_string(w));
            const int h = w * 7 / 5;
            const Image waste = DrawWastePlace(theme, w, h);
            const Image foundation = DrawFoundationPlace(theme, w, h);
            const Image tableau = DrawTableauPlace(theme, w, h);
            ASSERT_EQ(waste.width, w);
            ASSERT_EQ(waste.height, h);
            EXPECT_EQ(Alpha(waste, 0, 0), 0);  // rounded corner
            // The outline along the top edge is broken into dashes: it comes and goes.
            int on = 0, off = 0, changes = 0;
            bool wasOn = false;
            for (int x = w / 5; x < w * 4 / 5; ++x) {
                const bool isOn = Alpha(waste, x, 1) > 60;
                (isOn ? on : off) += 1;
                if (x > w / 5 && isOn != wasOn) ++changes;
                wasOn = isOn;
            }
            EXPECT_GT(on, 0);
            EXPECT_GT(off, 0);
            EXPECT_GE(changes, 4);
            for (int x = w / 5; x < w * 4 / 5; ++x) EXPECT_GT(Alpha(foundation, x, 1), 60) << "solid at " << x;
            // No fill between the outline and the mark, where the other places have one.
            EXPECT_EQ(Alpha(waste, w / 2, h / 8), 0);
            EXPECT_GT(Alpha(foundation, w / 2, h / 8), 0);
            // A mark of its own in the middle.
            EXPECT_GT(MiddleDifference(waste, foundation), 8);
            EXPECT_GT(MiddleDifference(waste, tableau), 8);
        }
    }
    EXPECT_TRUE(DrawWastePlace(MakeDefaultTheme(), 0, 10).Empty());
}
