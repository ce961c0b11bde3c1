/*
 * Rasterizes the outline of each suit and checks the coverage: it must stay in its box, fill a
 * fair part of it, mirror left to right and differ from the other suits. The parameterized tests
 * run once per suit number from 1 to 4, and the plain tests compare the suits with each other and
 * try numbers and boxes that must give an empty path.
 */
#include "content/art/suits.h"

#include <gtest/gtest.h>

#include "content/art/coverage.h"

using namespace art;

namespace {

struct BoxCase {
    Box box;
    const char* what;
};

// The boxes vary in proportion and size, and one has fractional edges, so fitting is tried where
// the box does not line up with pixels.
const BoxCase kBoxes[] = {
    {{10, 10, 40, 40}, "square"},
    {{5.5f, 20.25f, 60, 25}, "wide"},
    {{30, 3, 18, 70}, "tall"},
    {{2, 2, 6, 6}, "tiny"},
};

}  // namespace

class ArtSuitShape : public ::testing::TestWithParam<int> {};

TEST_P(ArtSuitShape, StaysInsideItsBoxAndFillsMuchOfIt) {
    const int suit = GetParam();
    for (const BoxCase& c : kBoxes) {
        const CoverageMask m = Rasterize(SuitPath(suit, c.box), 100, 100);
        ASSERT_FALSE(m.Empty()) << c.what;
        float inside = 0, outside = 0;
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 100; ++x) {
                const float a = m.At(x, y);
                // The box is widened to whole pixels, because an edge pixel may be partly covered.
                // The wide box, from 5.5 to 65.5 across, accepts columns 5 to 65.
                const bool in = x >= static_cast<int>(c.box.x) && y >= static_cast<int>(c.box.y) &&
                                x < std::ceil(c.box.Right()) && y < std::ceil(c.box.Bottom());
                (in ? inside : outside) += a;
            }
        }
        EXPECT_FLOAT_EQ(outside, 0.0f) << c.what;
        // Fitted to the box's short side: a real shape, not a speck or a full square.
        const float shortSide = std::min(c.box.w, c.box.h);
        // For the wide box this asks for more than 25 * 25 * 0.3 = 187.5 pixels of ink, and the
        // next check for less than 60 * 25 * 0.9 = 1350.
        EXPECT_GT(inside, shortSide * shortSide * 0.3f) << c.what;
        EXPECT_LT(inside, c.box.w * c.box.h * 0.9f) << c.what;
    }
}

TEST_P(ArtSuitShape, IsMirrorSymmetric) {
    const int suit = GetParam();
    const CoverageMask m = Rasterize(SuitPath(suit, {0, 0, 64, 64}), 64, 64);
    float diff = 0, total = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 32; ++x) {
            // Column x is paired with 63 - x, so half the columns cover every pair once. The total
            // is therefore the ink of the left half, and the 2% is measured against that.
            diff += std::fabs(m.At(x, y) - m.At(63 - x, y));
            total += m.At(x, y);
        }
    }
    EXPECT_LT(diff, total * 0.02f);
}

INSTANTIATE_TEST_SUITE_P(AllSuits, ArtSuitShape, ::testing::Values(1, 2, 3, 4));

TEST(ArtSuits, TheFourShapesAreDifferent) {
    std::vector<std::vector<float>> masks;
    for (int suit = 1; suit <= 4; ++suit) {
        CoverageMask m = Rasterize(SuitPath(suit, {0, 0, 48, 48}), 48, 48);
        // Copied row by row into a flat list, so the same index means the same pixel in every mask
        // below.
        std::vector<float> full(48 * 48);
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 48; ++x) full[y * 48 + x] = m.At(x, y);
        masks.push_back(full);
    }
    for (size_t a = 0; a < masks.size(); ++a) {
        for (size_t b = a + 1; b < masks.size(); ++b) {
            float d = 0;
            for (size_t i = 0; i < masks[a].size(); ++i) d += std::fabs(masks[a][i] - masks[b][i]);
            // The bound is in whole pixels of coverage, about 4% of the 2304 in the mask.
            EXPECT_GT(d, 100.0f) << "suits " << a + 1 << " and " << b + 1;
        }
    }
}

TEST(ArtSuits, ColoursAndUnknownSuits) {
    EXPECT_TRUE(IsRedSuit(2));
    EXPECT_TRUE(IsRedSuit(3));
    EXPECT_FALSE(IsRedSuit(1));
    EXPECT_FALSE(IsRedSuit(4));
    for (int bad : {0, 5, -1}) {
        EXPECT_FALSE(IsValidSuit(bad));
        EXPECT_TRUE(SuitPath(bad, {0, 0, 10, 10}).Empty());
    }
    // A valid suit still gives an empty path when its box has no width.
    EXPECT_TRUE(SuitPath(2, {0, 0, 0, 10}).Empty());
}
