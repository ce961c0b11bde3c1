/*
 * Checks that the generator repeats its sequence for a given seed and that Range(low, high)
 * includes low and excludes high.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/random.h"

namespace {
TEST(Random, SameSeedSameSequenceAndDifferentSeedsDiffer) {
    Random a(42), b(42), c(43);
    std::vector<int> sa, sb, sc;
    for (int i = 0; i < 20; ++i) {
        sa.push_back(a.Range(0, 1000));
        sb.push_back(b.Range(0, 1000));
        sc.push_back(c.Range(0, 1000));
    }
    EXPECT_EQ(sa, sb);
    EXPECT_NE(sa, sc);
}

TEST(Random, RangeIsHalfOpenAndCoversEveryValueEvenly) {
    Random r(7);
    std::array<int, 3> counts{};
    for (int i = 0; i < 30000; ++i) {
        const int v = r.Range(1, 4);
        ASSERT_GE(v, 1);
        ASSERT_LT(v, 4);
        counts[v - 1]++;
    }
    // An even spread of 30000 draws over three values gives 10000 each with a standard deviation
    // of about 82, so 400 is nearly five deviations; the fixed seed repeats the same draws.
    for (int n : counts) EXPECT_NEAR(n, 10000, 400);
}

TEST(Random, EmptyOrInvertedRangeGivesTheLowerBound) {
    Random r(1);
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 2), 5);
    EXPECT_EQ(r.Range(0, 1), 0);
}
}  // namespace
