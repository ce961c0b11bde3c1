// The soak on the real scenes: random actions at random moments, with the dialogs and
// restarts that only the real game scene has. QUORVANE_SCENE_SOAK_GAMES sets how many
// games (default 40); QUORVANE_SOAK_SEED shifts the seeds, as for the table soak.
#include <gtest/gtest.h>

#include <cstdio>

#include "content/scenes/game_session.h"
#include "platform/scene_loader.h"
#include "ui/touch_event_system.h"
#include "support/game/soak.h"
#include "support/game/soak_seed.h"

namespace {
class SceneSoak : public ::testing::TestWithParam<int> {};

TEST_P(SceneSoak, RandomActionsWithDialogsAndRestartsKeepEveryGameWhole) {
    Log::Capture log;
    SessionOptions options;
    const uint64_t offset = SoakSeedOffset();
    options.seed = 500 + offset + GetParam();
    GameSession session(options);
    ASSERT_TRUE(session.ReachWaiting());
    SoakOptions soakOptions;
    soakOptions.dialogs = true;
    soakOptions.restarts = true;
    soakOptions.actionsPerGame = 150;
    Soak soak(session.engine, 900 + offset + GetParam(), soakOptions);
    const int games = (SoakGamesFromEnvironment("QUORVANE_SCENE_SOAK_GAMES", 40) + 3) / 4;
    for (int g = 0; g < games; ++g) {
        const std::vector<std::string> problems = soak.PlayOneGame();
        if (!problems.empty()) {
            std::string trail;
            for (auto& t : soak.Trail()) trail += t + "; ";
            FAIL() << "game " << g << " of shard " << GetParam() << ": " << problems[0]
                   << "\nreplay: QUORVANE_SOAK_SEED=" << offset << " QUORVANE_SCENE_SOAK_GAMES=" << games * 4
                   << " build/tests/content_tests --gtest_filter='Shards/SceneSoak.*/" << GetParam() << "'"
                   << "\nactions: " << trail;
        }
        // The next game comes through the confirmation dialog's Yes, as a player restarts
        // (a dialog the soak left open is closed first by the confirmation itself).
        TouchEventSystem::Instance()->TouchRestartGame();
        session.Frames(30);
        session.TapNamed("YesButton");
        ASSERT_TRUE(session.RunUntil([] { return GameDriver::IsWaitingForMode(); }, 5)) << "game " << g;
    }
    EXPECT_GE(session.engine.Scenes().LoadCount(), games + 1) << "every game was a fresh game scene";
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << (log.Entries().empty() ? "" : log.Entries().back().message);
}

INSTANTIATE_TEST_SUITE_P(Shards, SceneSoak, ::testing::Range(0, 4));
}  // namespace
