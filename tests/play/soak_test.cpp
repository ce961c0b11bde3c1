// The soak on the test table: many seeded games of random actions at random moments,
// split into shards so they run side by side. QUORVANE_SOAK_GAMES sets the total number
// of games (default 2000); QUORVANE_SOAK_SEED shifts every game's seeds, so each run can
// play games no run played before (scripts/test.sh takes it from the commit).
#include <gtest/gtest.h>

#include <cstdio>

#include "support/game/soak.h"
#include "support/game/soak_seed.h"
#include "support/game/test_table.h"

namespace {
constexpr int kShards = 8;

class SoakShard : public ::testing::TestWithParam<int> {};

TEST_P(SoakShard, RandomActionsAtRandomMomentsNeverBreakTheTableOrItsUndo) {
    const int shard = GetParam();
    const int games = (SoakGamesFromEnvironment("QUORVANE_SOAK_GAMES", 2000) + kShards - 1) / kShards;
    const uint64_t offset = SoakSeedOffset();
    SoakStats total;
    for (int i = 0; i < games; ++i) {
        // Game numbers count from the offset, so one game replays alone (see ReplayHint).
        const uint64_t game = offset + static_cast<uint64_t>(shard) * games + i;
        Engine engine;
        const Log::PrintLevelScope quiet(LogLevel::Error);
        TableOptions options;
        options.seed = 1000 + game;
        TestTable table(engine, options);
        Soak soak(engine, 77 + game);
        const std::vector<std::string> problems = soak.PlayOneGame();
        if (!problems.empty()) {
            std::string trail;
            for (auto& t : soak.Trail()) trail += t + "; ";
            FAIL() << "game " << game << ": " << problems[0] << "\nreplay it alone: " << SoakReplayHint(game)
                   << "\nactions: " << trail;
        }
        total.actions += soak.Stats().actions;
        total.undosCompared += soak.Stats().undosCompared;
        total.framesChecked += soak.Stats().framesChecked;
    }
    // Over many games the soak must actually compare undos (one replayed game may not).
    if (games >= 20) {
        EXPECT_GT(total.undosCompared, games) << "the soak must actually compare undos";
    }
    std::printf("soak shard %d: games %llu to %llu, %d actions, %d frames checked, %d undos compared\n", shard,
                static_cast<unsigned long long>(offset + static_cast<uint64_t>(shard) * games),
                static_cast<unsigned long long>(offset + static_cast<uint64_t>(shard) * games + games - 1),
                total.actions, total.framesChecked, total.undosCompared);
}

INSTANTIATE_TEST_SUITE_P(Shards, SoakShard, ::testing::Range(0, kShards));
}  // namespace
