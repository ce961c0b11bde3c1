/*
 * Checks both directions between a page address's fragment and a deal number: the reader yields a
 * deal only from a whole "deal" parameter holding plain digits in range, and what the writer makes
 * reads back unchanged.
 */
#include "app/web/deal_link.h"

#include <gtest/gtest.h>

TEST(DealLink, ReadsTheDealFromTheAddressFragment) {
    struct Case {
        const char* fragment;
        std::optional<uint64_t> deal;
    } cases[] = {
        {"#deal=158", 158},
        {"deal=158", 158},
        {"#x=1&deal=42&y=2", 42},
        {"#deal=999999999", 999999999},
        {"#deal=1", 1},
        {"", std::nullopt},
        {"#", std::nullopt},
        {"#deal=", std::nullopt},
        {"#deal=0", std::nullopt},           // deals count from 1
        {"#deal=1000000000", std::nullopt},  // more digits than a deal has
        {"#deal=-5", std::nullopt},
        {"#deal=12a", std::nullopt},
        {"#deal=+7", std::nullopt},
        {"#mydeal=7", std::nullopt},
        {"#deal=99999999999999999999999", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(DealFromFragment(c.fragment), c.deal) << c.fragment;
}

TEST(DealLink, TheFragmentOfADealReadsBackAsThatDeal) {
    // Includes both ends of the range, 1 and kMaxDeal, where a limit set one off would show first.
    for (uint64_t deal : {uint64_t{1}, uint64_t{158}, kMaxDeal}) EXPECT_EQ(DealFromFragment(FragmentForDeal(deal)), deal);
}
