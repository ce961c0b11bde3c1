// Whole games on the test table, played through the real gestures by following the
// game's own hints; the table's rules are checked after every frame.
#include <gtest/gtest.h>

#include "support/game/game_driver.h"
#include "support/game/table_invariants.h"
#include "support/game/test_table.h"
#include "table/result_cards_manager.h"

namespace {
struct Outcome {
    bool ended = false;
    bool won = false;
    std::vector<std::string> problems;
};

Outcome PlaySeed(uint64_t seed, bool hard) {
    Outcome out;
    Engine engine;
    const Log::PrintLevelScope quiet(LogLevel::Error);
    TableOptions options;
    options.seed = seed;
    TestTable table(engine, options);
    GameDriver driver(engine);
    driver.afterEachFrame = [&] {
        if (out.problems.size() < 5)
            for (auto& p : CheckTableInvariants()) out.problems.push_back(p);
    };
    driver.StartPlaying(hard);
    out.ended = driver.PlayByHints(1500);
    driver.Frames(240);  // the end collection and the banner
    int collected = 0;
    for (int k = 0; k < 4; ++k) collected += static_cast<int>(table.foundations->Pile(static_cast<Enums::ResultManager>(k))->size());
    out.won = collected == 52;
    return out;
}

// These deals were found by playing the first few hundred seeds with the hints: following
// the hints wins seed 158 and loses seed 1 in Easy.
TEST(WholeGame, FollowingTheHintsWinsASeededDealWithASoundTableThroughout) {
    const Outcome o = PlaySeed(158, false);
    ASSERT_TRUE(o.problems.empty()) << o.problems[0];
    EXPECT_TRUE(o.ended);
    EXPECT_TRUE(o.won);
}

TEST(WholeGame, FollowingTheHintsLosesASeededDealWithASoundTableThroughout) {
    const Outcome o = PlaySeed(1, false);
    ASSERT_TRUE(o.problems.empty()) << o.problems[0];
    EXPECT_TRUE(o.ended);
    EXPECT_FALSE(o.won);
}

TEST(WholeGame, HardDealsKeepASoundTableWhateverTheOutcome) {
    for (uint64_t seed : {2, 3, 4, 5}) {
        const Outcome o = PlaySeed(seed, true);
        ASSERT_TRUE(o.problems.empty()) << "seed " << seed << ": " << o.problems[0];
    }
}
}  // namespace
