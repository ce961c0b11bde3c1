// A deal's number: the first deal takes the number it was given, every later one draws
// its own, and each number seeds the shuffle that follows, so the number alone deals the
// game again.
#include "play/deal_number.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/random.h"

namespace {

// What a shuffle seeded by `random` would draw next.
std::vector<int> Draws(Random random) {
    std::vector<int> out;
    for (int i = 0; i < 8; ++i) out.push_back(random.Range(0, 1000));
    return out;
}

TEST(DealBook, TheFirstDealTakesTheGivenNumberAndSeedsTheShuffleWithIt) {
    DealBook book;
    book.first = 158;
    Random random(12345);  // used for something else since it was seeded
    random.Range(0, 10);
    EXPECT_EQ(book.Begin(random), 158u);
    EXPECT_EQ(book.current, 158u);
    EXPECT_EQ(Draws(random), Draws(Random(158)));
    EXPECT_FALSE(book.first) << "a restart does not deal the same number again";
}

TEST(DealBook, ALaterDealDrawsANumberOfItsOwnThatDealsItAgain) {
    DealBook book;
    book.first = 158;
    Random random(7);
    book.Begin(random);
    std::vector<uint64_t> seen;
    for (int i = 0; i < 20; ++i) {
        const uint64_t number = book.Begin(random);
        EXPECT_GE(number, 1u);
        EXPECT_LE(number, DealBook::kDrawnMax);
        EXPECT_EQ(Draws(random), Draws(Random(number))) << "deal " << number;
        seen.push_back(number);
    }
    EXPECT_NE(seen.front(), 158u);
    EXPECT_NE(seen.front(), seen.back());
}

TEST(DealBook, WithoutAGivenNumberTheFirstDealKeepsTheSourceAsItStandsAndHasNoNumber) {
    DealBook book;
    Random random(99);
    const std::vector<int> expected = Draws(random);
    EXPECT_EQ(book.Begin(random), 0u);
    EXPECT_EQ(Draws(random), expected);
    EXPECT_NE(book.Begin(random), 0u) << "the next deal has a number";
}

TEST(DealBook, AResumedGameKeepsItsSavedNumberAndTellsTheObserver) {
    std::vector<uint64_t> told;
    DealBook::onChanged = [&told](uint64_t n) { told.push_back(n); };
    DealBook book;
    book.first = 5;
    book.Resumed(4242);
    EXPECT_EQ(book.current, 4242u);
    EXPECT_FALSE(book.first) << "the given number was for a new deal, not this one";
    Random random(1);
    const uint64_t next = book.Begin(random);
    DealBook::onChanged = nullptr;
    EXPECT_EQ(told, (std::vector<uint64_t>{4242, next}));
}

}  // namespace
