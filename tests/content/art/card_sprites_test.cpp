/*
 * Draws the shadow, glow and outline that accompany a card and probes the alpha of single pixels.
 * Shadow and glow come as a PaddedImage, larger than the card by `padding` on every side, so the
 * card's left edge lies at x = padding; the outline has the card's own size.
 */
#include "content/art/card_sprites.h"

#include <gtest/gtest.h>

#include "art_test_util.h"

using namespace art;
using namespace art_test;

TEST(ArtCardSprites, ShadowIsACardSizedSoftShapeWithRoomForItsBlur) {
    const PaddedImage s = DrawCardShadow(MakeDefaultTheme(), 140, 196, 8);
    ASSERT_GE(s.padding, 8);
    EXPECT_EQ(s.image.width, 140 + 2 * s.padding);
    EXPECT_EQ(s.image.height, 196 + 2 * s.padding);
    EXPECT_EQ(Alpha(s.image, 0, 0), 0);
    const int cx = s.image.width / 2, cy = s.image.height / 2;
    // The blur must not weaken the middle, which keeps the theme's full shadow strength.
    EXPECT_NEAR(Alpha(s.image, cx, cy), MakeDefaultTheme().shadowColor.a * 255, 2);
    // Soft across the card's edge.
    const int edge = s.padding;
    // Three pixels outside the edge there is still some shadow, but less than three pixels inside
    // it.
    EXPECT_GT(Alpha(s.image, edge - 3, cy), 0);
    EXPECT_LT(Alpha(s.image, edge - 3, cy), Alpha(s.image, edge + 3, cy));
}

TEST(ArtCardSprites, GlowReachesBeyondTheCardAndFadesOut) {
    const CardTheme theme = MakeDefaultTheme();
    const PaddedImage g = DrawCardGlow(theme, 100, 140, 12);
    ASSERT_GE(g.padding, 12);
    const int cy = g.image.height / 2;
    EXPECT_GT(Alpha(g.image, g.padding - 4, cy), 40);
    // Nearly at the picture's border the glow must be weaker than close to the card, or it would
    // end in a visible cut.
    EXPECT_LT(Alpha(g.image, 1, cy), Alpha(g.image, g.padding - 4, cy));
    const Color c = g.image.Get(g.image.width / 2, cy);
    EXPECT_NEAR(c.r, theme.glowColor.r, 0.02f);
}

TEST(ArtCardSprites, OutlineIsOnlyTheRim) {
    const Image o = DrawCardOutline(MakeCandyTheme(), 140, 196, 3, Color(1, 1, 0, 1));
    EXPECT_EQ(Alpha(o, 70, 98), 0);
    // With a rim 3 pixels thick, the second row and column lie inside it.
    EXPECT_EQ(Alpha(o, 70, 1), 255);
    EXPECT_EQ(Alpha(o, 1, 98), 255);
    EXPECT_EQ(Alpha(o, 0, 0), 0);
}

TEST(ArtCardSprites, BadSizesGiveEmptyImages) {
    EXPECT_TRUE(DrawCardShadow(MakeDefaultTheme(), 0, 10, 5).image.Empty());
    EXPECT_TRUE(DrawCardGlow(MakeDefaultTheme(), 10, -1, 5).image.Empty());
    EXPECT_TRUE(DrawCardOutline(MakeDefaultTheme(), 0, 0, 2, Color::White()).Empty());
    // A negative blur is no blur.
    EXPECT_FALSE(DrawCardShadow(MakeDefaultTheme(), 20, 28, -4).image.Empty());
}
