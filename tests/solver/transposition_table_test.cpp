// The set of tables already seen: keys that share their home slot, taken out again in
// any order, must leave every other key findable; at its ceiling it forgets only the keys
// marked quick to search again; its meter counts what it holds.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "solver/transposition_table.h"

namespace {

// More keys than any of these tests keeps: the budget alone sets the largest array.
constexpr uint64_t kNoCeiling = uint64_t{1} << 30;

TEST(TranspositionTable, ErasingKeepsEveryOtherKeyFindable) {
    solver::detail::TranspositionTable table;
    table.Reset(1000, kNoCeiling);
    std::mt19937_64 random(99);
    // Keys crowded onto a few home slots, some wrapping round the end of the array, and
    // spread ones; 0 is a key like any other.
    std::vector<uint64_t> keys{0};
    const uint64_t slots = table.Bytes() / sizeof(uint64_t);
    for (int i = 0; i < 300; ++i) {
        const uint64_t home = i % 3 == 0 ? slots - 1 - static_cast<uint64_t>(i % 4) : static_cast<uint64_t>(i % 5);
        keys.push_back(i % 2 ? random() : (random() << 20) * slots + home);
    }
    for (uint64_t k : keys) ASSERT_TRUE(table.Insert(k));
    std::vector<uint64_t> order = keys;
    std::shuffle(order.begin(), order.end(), random);
    for (size_t n = 0; n < order.size(); ++n) {
        table.Erase(order[n]);
        EXPECT_FALSE(table.Contains(order[n]));
        if (n % 25 == 0) {
            for (size_t m = n + 1; m < order.size(); ++m) ASSERT_TRUE(table.Contains(order[m])) << "after " << n + 1 << " erased";
        }
    }
    // Erasing a key that is not there changes nothing; a key erased can come back.
    table.Erase(12345);
    EXPECT_TRUE(table.Insert(keys[7]));
    EXPECT_FALSE(table.Insert(keys[7]));
}

// The memory of one search is reused by the next: what the last one kept must be gone,
// and every key kept through the doublings must be found.
TEST(TranspositionTable, ANewSearchFindsNothingOfTheLast) {
    solver::detail::TranspositionTable table;
    std::mt19937_64 random(5);
    std::vector<uint64_t> first(300000), second(200000);
    for (uint64_t& k : first) k = random();
    for (uint64_t& k : second) k = random();
    table.Reset(first.size(), kNoCeiling);
    for (uint64_t k : first) ASSERT_TRUE(table.Insert(k));
    EXPECT_GE(table.Bytes(), 2 * first.size() * sizeof(uint64_t));
    for (uint64_t k : first) ASSERT_TRUE(table.Contains(k));
    for (int search = 0; search < 2; ++search) {
        table.Reset(first.size(), kNoCeiling);
        // Small at first, then through the doublings again, into the buffers kept.
        for (size_t n = 0; n < second.size(); ++n) {
            ASSERT_TRUE(table.Insert(second[n])) << "search " << search << ", key " << n;
            if (n == 1000 || n + 1 == second.size()) {
                for (size_t m = 0; m < first.size(); m += 7) ASSERT_FALSE(table.Contains(first[m])) << "after " << n + 1;
                for (size_t m = 0; m <= n; ++m) ASSERT_TRUE(table.Contains(second[m])) << "after " << n + 1;
            }
        }
    }
}

// Random keys, none 0 and none alike in all but the two lowest bits (which the table uses
// for itself).
std::vector<uint64_t> Keys(size_t n, uint64_t seed) {
    std::mt19937_64 random(seed);
    std::vector<uint64_t> keys(n);
    for (uint64_t& k : keys) k = random() | 2;
    return keys;
}

TEST(TranspositionTable, AtItsCeilingANewKeyTakesThePlaceOfOneMarkedQuickToSearchAgain) {
    solver::detail::TranspositionTable table;
    // A budget of 100,000 keys, but room for 6,144 at most: the first array is the ceiling.
    table.Reset(100000, 6144);
    ASSERT_TRUE(table.AtCeiling());
    const std::vector<uint64_t> old = Keys(6144, 11), fresh = Keys(3000, 12);
    for (uint64_t k : old) ASSERT_TRUE(table.Insert(k));
    for (size_t i = 0; i < old.size(); i += 2) table.MarkQuickToSearchAgain(old[i]);
    size_t freshKept = 0;
    for (uint64_t k : fresh) {
        ASSERT_TRUE(table.Insert(k)) << "a new key is always new";
        freshKept += table.Contains(k);
    }
    size_t markedLost = 0;
    for (size_t i = 0; i < old.size(); ++i) {
        if (i % 2) {
            ASSERT_TRUE(table.Contains(old[i])) << "an unmarked key was forgotten: " << i;
            EXPECT_FALSE(table.Insert(old[i]));
        } else {
            markedLost += !table.Contains(old[i]);
        }
    }
    EXPECT_GT(freshKept, 2000u);
    EXPECT_EQ(freshKept, markedLost) << "each new key kept takes the place of exactly one";
    EXPECT_EQ(table.Forgotten(), fresh.size());
    for (size_t i = 0; i < fresh.size(); i += 97) {
        if (table.Contains(fresh[i])) EXPECT_FALSE(table.Insert(fresh[i]));
    }
}

TEST(TranspositionTable, WithNothingMarkedAFullTableKeepsWhatItHasAndTakesNoMore) {
    solver::detail::TranspositionTable table;
    table.Reset(100000, 6144);
    const std::vector<uint64_t> old = Keys(6144, 21), fresh = Keys(500, 22);
    for (uint64_t k : old) ASSERT_TRUE(table.Insert(k));
    for (uint64_t k : fresh) {
        EXPECT_TRUE(table.Insert(k));
        EXPECT_FALSE(table.Contains(k));
    }
    for (uint64_t k : old) ASSERT_TRUE(table.Contains(k));
}

TEST(TranspositionTable, BelowTheCeilingNothingIsForgotten) {
    solver::detail::TranspositionTable table;
    const std::vector<uint64_t> keys = Keys(50000, 31);
    table.Reset(keys.size(), 1'000'000);
    EXPECT_FALSE(table.AtCeiling());
    for (uint64_t k : keys) {
        ASSERT_TRUE(table.Insert(k));
        table.MarkQuickToSearchAgain(k);  // marks count only at the ceiling
    }
    for (uint64_t k : keys) ASSERT_TRUE(table.Contains(k));
    EXPECT_EQ(table.Forgotten(), 0u);
}

TEST(TranspositionTable, TheMeterCountsBothTablesAndLargeBuffersGoBack) {
    solver::detail::TranspositionTable search, twin;
    twin.ShareMeterOf(search);
    const std::vector<uint64_t> keys = Keys(300000, 41);
    search.Reset(keys.size(), kNoCeiling);
    twin.Reset(keys.size(), kNoCeiling);
    search.Meter().Restart();
    for (size_t i = 0; i < keys.size(); ++i) {
        ASSERT_TRUE(search.Insert(keys[i]));
        if (i % 3 == 0) ASSERT_TRUE(twin.Insert(keys[i]));
    }
    const size_t inUse = search.Bytes() + twin.Bytes();
    EXPECT_GE(search.Meter().now, inUse);
    // The buffer a doubling left behind, held while the keys moved, counts at the peak.
    EXPECT_GE(search.Meter().peak, inUse + search.Bytes() / 2);
    EXPECT_LE(search.Meter().peak, 2 * inUse);
    search.ReleaseLargeBuffers();
    twin.ReleaseLargeBuffers();
    EXPECT_LE(search.Meter().now, size_t{2} << 20) << "only small buffers are kept";
    // Usable again after a Reset, and nothing of the last search is in it.
    search.Reset(1000, 1000);
    EXPECT_FALSE(search.Contains(keys[0]));
    EXPECT_TRUE(search.Insert(keys[0]));
    EXPECT_TRUE(search.Contains(keys[0]));
}

}  // namespace
