/*
 * Blurs the mask of a small square and checks its total, its symmetry and the inputs that must
 * stay unchanged.
 */
#include "content/art/blur.h"

#include <gtest/gtest.h>

using namespace art;

namespace {

// The square covers pixels 20 to 29 on both axes, whatever margin is given.
CoverageMask Square(int margin) {
    Path p;
    p.AddRect({20, 20, 10, 10});
    return Rasterize(p, 50, 50, FillRule::Union, margin);
}

}  // namespace

TEST(ArtBlur, SpreadsCoverageButKeepsItsTotal) {
    CoverageMask m = Square(12);
    const float before = m.Sum();
    BlurMask(m, 6);
    EXPECT_NEAR(m.Sum(), before, before * 0.01f);
    EXPECT_LT(m.At(25, 25), 1.0f);   // the middle softens
    EXPECT_GT(m.At(17, 25), 0.05f);  // and some reaches outside the square
    EXPECT_LT(m.At(17, 25), m.At(21, 25));
}

TEST(ArtBlur, IsSymmetricForASymmetricShape) {
    CoverageMask m = Square(12);
    BlurMask(m, 5);
    // The square's middle lies at 25.0, between pixels 24 and 25, so pixel 15 mirrors 49 - 15 =
    // 34.
    EXPECT_NEAR(m.At(15, 25), m.At(34, 25), 1e-4f);
    EXPECT_NEAR(m.At(25, 15), m.At(25, 34), 1e-4f);
}

TEST(ArtBlur, TinyRadiusLeavesTheMaskAlone) {
    CoverageMask m = Square(4);
    const std::vector<float> before = m.alpha;
    BlurMask(m, 0.3f);
    EXPECT_EQ(m.alpha, before);
    CoverageMask empty;
    BlurMask(empty, 5);  // nothing to blur, no crash
    EXPECT_TRUE(empty.Empty());
}
