// The shuffle of the deck and the score rule.

#include <algorithm>
#include <climits>
#include <map>

#include "core/contains.h"
#include "table/helper.h"
#include "table/layout_fixture.h"

using HelperShuffle = LayoutFixture;

TEST_F(HelperShuffle, ShufflingAnEmptyListGivesAnEmptyList) { EXPECT_TRUE(Helper::SortRandom({}).empty()); }

TEST_F(HelperShuffle, ShufflingOneCardGivesThatCard) {
    CardBehaviour* card = MakeCard(false);
    EXPECT_EQ(Helper::SortRandom({card}), std::vector<CardBehaviour*>{card});
}

TEST_F(HelperShuffle, ShuffleReturnsANewListOfTheSameCardsAndLeavesTheGivenOneAlone) {
    const std::vector<CardBehaviour*> deck = MakePile(std::string(52, 'd'));
    const std::vector<CardBehaviour*> before = deck;
    std::vector<CardBehaviour*> shuffled = Helper::SortRandom(deck);
    EXPECT_EQ(deck, before);
    EXPECT_NE(shuffled, deck);  // 1 chance in 52! of a false alarm, and the seed is fixed
    // Both lists are sorted by pointer value, so the comparison ignores order and fails if a card
    // was lost, added or doubled.
    std::sort(shuffled.begin(), shuffled.end());
    std::vector<CardBehaviour*> sorted = deck;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(shuffled, sorted);
}

// The shuffle moves list entries and must not treat the list as a set: a goes in twice and comes
// out twice.
TEST_F(HelperShuffle, ShuffleKeepsACardListedTwiceTwice) {
    CardBehaviour* a = MakeCard(false);
    CardBehaviour* b = MakeCard(false);
    const std::vector<CardBehaviour*> shuffled = Helper::SortRandom({a, b, a});
    ASSERT_EQ(shuffled.size(), 3u);
    EXPECT_EQ(std::count(shuffled.begin(), shuffled.end(), a), 2);
    EXPECT_EQ(std::count(shuffled.begin(), shuffled.end(), b), 1);
}

TEST_F(HelperShuffle, TheSameSeedGivesTheSameDeal) {
    const std::vector<CardBehaviour*> deck = MakePile(std::string(20, 'd'));
    engine.Rng().Seed(42);
    const std::vector<CardBehaviour*> first = Helper::SortRandom(deck);
    // The first shuffle used up random numbers, so the generator has to be seeded again before the
    // second one can repeat it.
    engine.Rng().Seed(42);
    EXPECT_EQ(Helper::SortRandom(deck), first);
}

TEST_F(HelperShuffle, EveryOrderOfThreeCardsComesUpAboutEquallyOften) {
    const std::vector<CardBehaviour*> deck = MakePile("ddd");
    engine.Rng().Seed(7);
    std::map<std::vector<CardBehaviour*>, int> seen;
    const int rounds = 6000;
    for (int i = 0; i < rounds; ++i) ++seen[Helper::SortRandom(deck)];
    // An order that never came up has no entry in the map, so the bounds below could not notice
    // it; the size check does. With a chance of 1 in 6 over 6000 rounds the standard deviation is
    // about 29, so the allowed 120 is roughly four of them.
    ASSERT_EQ(seen.size(), 6u);
    // Expected 1000 each; a biased shuffle (say, swap with any index) misses this by far.
    for (const auto& [order, count] : seen) {
        EXPECT_GT(count, 880);
        EXPECT_LT(count, 1120);
    }
}

// The score lives in static state of Contains, so it is reset before and after each test to keep
// one test's score out of the next.
class HelperScore : public ::testing::Test {
protected:
    void SetUp() override { Contains::ResetRunState(); }
    void TearDown() override { Contains::ResetRunState(); }
};

// The extreme changes guard the arithmetic as well as the limits: 5 + INT_MAX does not fit in an
// int, so the sum must not be formed in plain int before it is limited to 99999.
TEST_F(HelperScore, AddsThePointsAndKeepsTheScoreWithinZeroAndTheMaximum) {
    struct Case {
        int score, change, expected;
    } cases[] = {
        {0, 5, 5},          {10, -10, 0},       {3, -10, 0},         {99999, 5, 99999}, {99990, 10, 99999},
        {99999, -1, 99998}, {0, INT_MIN, 0},    {5, INT_MAX, 99999}, {0, 0, 0},
    };
    for (const Case& c : cases) {
        Contains::Score = c.score;
        Helper::UpdateScore(c.change);
        EXPECT_EQ(Contains::Score, c.expected) << c.score << " + " << c.change;
    }
}

// The limits apply to the sum, not to the stored value first: -40 + 5 = -35 becomes 0, and 250000
// - 5 = 249995 becomes 99999.
TEST_F(HelperScore, AStoredScoreOutsideTheRangeIsBroughtBackByTheNextChange) {
    Contains::Score = -40;
    Helper::UpdateScore(5);
    EXPECT_EQ(Contains::Score, 0);
    Contains::Score = 250000;
    Helper::UpdateScore(-5);
    EXPECT_EQ(Contains::Score, 99999);
}
