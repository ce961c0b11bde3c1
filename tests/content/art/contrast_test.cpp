/*
 * Checks the contrast ratio of colour pairs against known figures, and the blending of a
 * translucent colour over an opaque one.
 */
#include "content/art/contrast.h"

#include <gtest/gtest.h>

using namespace art;

TEST(Contrast, MatchesTheGuidelinesFigures) {
    struct Case {
        Color a, b;
        float ratio;
    };
    const Case cases[] = {
        {Color::Black(), Color::White(), 21.0f},
        {Color::White(), Color::White(), 1.0f},
        {Color::FromHex(0x767676), Color::White(), 4.54f},  // the lightest grey that passes on white
        {Color::FromHex(0x949494), Color::White(), 3.03f},
        {Color::FromHex(0xFF0000), Color::White(), 4.0f},
    };
    for (const Case& c : cases) {
        // Runs from 1 for equal colours to 21 for black on white.
        EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.02f);
        EXPECT_NEAR(ContrastRatio(c.b, c.a), c.ratio, 0.02f) << "the order does not matter";
    }
}

TEST(Contrast, LaysATranslucentColourOverItsBackdrop) {
    // Half of white plus half of black gives 0.5 per channel, and the result is opaque.
    const Color half = Over(Color(1, 1, 1, 0.5f), Color::Black());
    EXPECT_NEAR(half.r, 0.5f, 1e-6f);
    EXPECT_EQ(half.a, 1.0f);
    EXPECT_EQ(Over(Color(1, 0, 0, 0), Color::Black()), Color::Black());
    EXPECT_EQ(Over(Color(1, 0, 0, 1), Color::Black()), Color(1, 0, 0, 1));
}
