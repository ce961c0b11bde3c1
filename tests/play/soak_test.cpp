// The soak on the test table: many seeded games of random actions at random moments,
// split into shards so they run side by side. QUORVANE_SOAK_GAMES sets the total number
// of games (default 2000); a longer run is one variable away.
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/game/soak.h"
#include "support/game/test_table.h"

namespace {
constexpr int kShards = 8;

int TotalGames() {
    const char* v = std::getenv("QUORVANE_SOAK_GAMES");
    return v && std::atoi(v) > 0 ? std::atoi(v) : 2000;
}

class SoakShard : public ::testing::TestWithParam<int> {};

TEST_P(SoakShard, RandomActionsAtRandomMomentsNeverBreakTheTableOrItsUndo) {
    const int shard = GetParam();
    const int games = (TotalGames() + kShards - 1) / kShards;
    SoakStats total;
    for (int i = 0; i < games; ++i) {
        const int g = shard * games + i;
        Engine engine;
        const Log::PrintLevelScope quiet(LogLevel::Error);
        TableOptions options;
        options.seed = 1000 + g;
        TestTable table(engine, options);
        Soak soak(engine, 77 + g);
        const std::vector<std::string> problems = soak.PlayOneGame();
        if (!problems.empty()) {
            std::string trail;
            for (auto& t : soak.Trail()) trail += t + "; ";
            FAIL() << "game " << g << " (table seed " << 1000 + g << ", soak seed " << 77 + g << "): " << problems[0]
                   << "\nactions: " << trail;
        }
        total.actions += soak.Stats().actions;
        total.undosCompared += soak.Stats().undosCompared;
        total.framesChecked += soak.Stats().framesChecked;
    }
    EXPECT_GT(total.undosCompared, games) << "the soak must actually compare undos";
    std::printf("soak shard %d: %d games, %d actions, %d frames checked, %d undos compared\n", shard, games,
                total.actions, total.framesChecked, total.undosCompared);
}

INSTANTIATE_TEST_SUITE_P(Shards, SoakShard, ::testing::Range(0, kShards));
}  // namespace
