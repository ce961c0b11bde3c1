// The set of tables already seen: keys that share their home slot, taken out again in
// any order, must leave every other key findable.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "solver/transposition_table.h"

namespace {

TEST(TranspositionTable, ErasingKeepsEveryOtherKeyFindable) {
    solver::detail::TranspositionTable table;
    table.Reset(1000);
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
    table.Reset(first.size());
    for (uint64_t k : first) ASSERT_TRUE(table.Insert(k));
    EXPECT_GE(table.Bytes(), 2 * first.size() * sizeof(uint64_t));
    for (uint64_t k : first) ASSERT_TRUE(table.Contains(k));
    for (int search = 0; search < 2; ++search) {
        table.Reset(first.size());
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

}  // namespace
