// DealSearch on its own: the deals it finds are winnable in the mode asked for, it finds
// the same ones again from the same seed however the work is sliced, and a slice without
// tables or time, or a mode it does not know, finds nothing.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "core/contains.h"
#include "play/deal_search.h"
#include "play/solver_budget.h"
#include "play/solver_slice.h"
#include "play/solver_table.h"
#include "solver/search.h"

namespace {

std::vector<uint64_t> Find(uint64_t seed, Enums::ModeGame mode, int wanted, uint64_t slice, int maxSlices) {
    DealSearch search(seed);
    std::vector<uint64_t> found;
    for (int i = 0; i < maxSlices && static_cast<int>(found.size()) < wanted; ++i)
    {
        // Time enough for the tables of the slice to count alone.
        solving::SolverSlice frame({slice, 3600.0});
        if (const std::optional<uint64_t> deal = search.Step(mode, frame)) found.push_back(*deal);
    }
    return found;
}

TEST(DealSearch, FindsDealsTheSolverShowsWinnableInTheModeAskedFor) {
    for (Enums::ModeGame mode : {Enums::ModeGame::Easy, Enums::ModeGame::Hard}) {
        const std::vector<uint64_t> found = Find(11, mode, 3, solving::kDealSlice.states, 2000);
        ASSERT_EQ(found.size(), 3u);
        for (uint64_t deal : found) {
            EXPECT_GE(deal, 1u);
            EXPECT_LE(deal, Contains::MaxDeal);
            EXPECT_EQ(solver::Solve(solving::DealOfSeed(deal, mode)).verdict, solver::Verdict::Winnable) << deal;
        }
    }
}

TEST(DealSearch, TheSameSeedFindsTheSameDealsWhateverTheSlices) {
    const std::vector<uint64_t> small = Find(5, Enums::ModeGame::Hard, 4, 300, 20000);
    const std::vector<uint64_t> large = Find(5, Enums::ModeGame::Hard, 4, 50000, 200);
    EXPECT_EQ(small, large);
    EXPECT_NE(Find(6, Enums::ModeGame::Hard, 4, 50000, 200), large) << "another seed, other deals";
}

TEST(DealSearch, ASliceOfNoWorkOrAnUnknownModeFindsNothing) {
    DealSearch search(1);
    for (int i = 0; i < 100; ++i) {
        solving::SolverSlice none({0, 3600.0});
        EXPECT_FALSE(search.Step(Enums::ModeGame::Easy, none).has_value());
        solving::SolverSlice noTime({1'000'000, 0.0});
        EXPECT_FALSE(search.Step(Enums::ModeGame::Easy, noTime).has_value());
    }
    solving::SolverSlice plenty({1'000'000, 3600.0});
    EXPECT_FALSE(search.Step(Enums::ModeGame::None, plenty).has_value());
}

}  // namespace
