#include "content/art/app_icon.h"

#include <gtest/gtest.h>

#include "art_test_util.h"

using namespace art;
using namespace art_test;

namespace {
// The ace's pip sits at this point of the tile (the front card's centre, see app_icon.cpp).
constexpr float kPipX = 0.60f, kPipY = 0.52f;

float Luma(const Image& img, int x, int y) {
    const uint8_t* p = img.At(x, y);
    return (0.2126f * p[0] + 0.7152f * p[1] + 0.0722f * p[2]) / 255.0f;
}
}  // namespace

TEST(AppIcon, EverySizeIsAnOpaqueTileWithTransparentCornersAndADarkPip) {
    for (int size : kAppIconSizes) {
        const Image icon = DrawAppIcon(size);
        ASSERT_EQ(icon.width, size);
        ASSERT_EQ(icon.height, size);
        // The tile's rounded corners let the desktop show through.
        EXPECT_EQ(Alpha(icon, 0, 0), 0) << size;
        EXPECT_EQ(Alpha(icon, size - 1, size - 1), 0) << size;
        // Inside the tile nothing is see-through.
        EXPECT_EQ(Alpha(icon, size / 2, size / 2), 255) << size;
        EXPECT_EQ(Alpha(icon, size / 2, size / 8), 255) << size;
        // The spade reads dark on the white card even at the smallest size.
        const int px = static_cast<int>(kPipX * size), py = static_cast<int>(kPipY * size);
        EXPECT_LT(Luma(icon, px, py), 0.25f) << size;
    }
}

TEST(AppIcon, TheFrontCardIsPaleAroundItsPipAndTheFeltIsGreen) {
    const Image icon = DrawAppIcon(256);
    // Above the pip, still on the front card: the face's cream.
    EXPECT_GT(Luma(icon, static_cast<int>(kPipX * 256), static_cast<int>(0.27f * 256)), 0.85f);
    // The felt between the tile's edge and the cards.
    const uint8_t* felt = icon.At(128, 236);
    EXPECT_GT(felt[1], felt[0] + 20);
    EXPECT_GT(felt[1], felt[2] + 20);
}

TEST(AppIcon, NoSizeGivesNoPicture) {
    EXPECT_TRUE(DrawAppIcon(0).Empty());
    EXPECT_TRUE(DrawAppIcon(-16).Empty());
}
