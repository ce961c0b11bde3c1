/*
 * Draws icons with DrawIcon and judges them by measured pixel properties, not by stored reference
 * pictures. The first two tests walk kAllIcons, so an icon added to that list is checked for size,
 * clear top corners, amount of ink, a name of its own and a visible difference from the others.
 */
#include "content/art/icons.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "art_test_util.h"

using namespace art;
using namespace art_test;

TEST(ArtIcons, EveryIconIsASquarePictogramOnTransparency) {
    for (const CardTheme& theme : {MakeDefaultTheme(), MakeCandyTheme()}) {
        for (IconKind kind : kAllIcons) {
            for (int size : {24, 64, 96}) {
                const Image icon = DrawIcon(kind, theme, size);
                ASSERT_EQ(icon.width, size);
                ASSERT_EQ(icon.height, size);
                EXPECT_EQ(Alpha(icon, 0, 0), 0) << IconName(kind);
                EXPECT_EQ(Alpha(icon, size - 1, 0), 0) << IconName(kind);
                // Dividing by the pixel count makes the bounds shares of the square, the same for
                // all sizes: at 24 pixels, 0.08 of 576 is about 46.
                const float cover = AlphaSum(icon) / (size * size);
                EXPECT_GT(cover, 0.08f) << IconName(kind) << " " << size;
                EXPECT_LT(cover, 0.75f) << IconName(kind) << " " << size;
            }
        }
    }
}

TEST(ArtIcons, IconsAreTellApartAndNamedUniquely) {
    const CardTheme theme = MakeDefaultTheme();
    std::set<std::string> names;
    for (IconKind a : kAllIcons) {
        names.insert(IconName(a));
        for (IconKind b : kAllIcons) {
            // Takes each pair once and skips an icon against itself, where a difference of zero
            // would fail.
            if (a >= b) continue;
            const long d = RegionDifference(DrawIcon(a, theme, 48), DrawIcon(b, theme, 48), 0, 0, 48, 48);
            // The division is between integers, so d must reach 21 * 2304 = 48384 to pass.
            EXPECT_GT(d / (48 * 48), 20) << IconName(a) << " vs " << IconName(b);
        }
    }
    EXPECT_EQ(names.size(), std::size(kAllIcons));
}

TEST(ArtIcons, UseTheThemesIconColour) {
    for (const CardTheme& theme : {MakeDefaultTheme(), MakeCandyTheme()}) {
        const Image bars = DrawIcon(IconKind::Menu, theme, 64);
        // The middle of the middle bar is pure icon colour.
        const Color c = bars.Get(32, 32);
        EXPECT_NEAR(c.r, theme.iconColor.r, 0.02f) << theme.name;
        EXPECT_NEAR(c.g, theme.iconColor.g, 0.02f) << theme.name;
        EXPECT_NEAR(c.b, theme.iconColor.b, 0.02f) << theme.name;
    }
    EXPECT_TRUE(DrawIcon(IconKind::Close, MakeDefaultTheme(), 0).Empty());
}
