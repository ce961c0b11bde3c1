// The soak on the real scenes: random actions at random moments, with the dialogs and
// restarts that only the real game scene has. QUORVANE_SCENE_SOAK_GAMES sets how many
// games (default 40).
#include <gtest/gtest.h>

#include <cstdlib>

#include "content/scenes/game_session.h"
#include "platform/scene_loader.h"
#include "ui/touch_event_system.h"
#include "support/game/soak.h"

namespace {
int Games() {
    const char* v = std::getenv("QUORVANE_SCENE_SOAK_GAMES");
    return v && std::atoi(v) > 0 ? std::atoi(v) : 40;
}

class SceneSoak : public ::testing::TestWithParam<int> {};

TEST_P(SceneSoak, RandomActionsWithDialogsAndRestartsKeepEveryGameWhole) {
    Log::Capture log;
    SessionOptions options;
    options.seed = 500 + GetParam();
    GameSession session(options);
    ASSERT_TRUE(session.ReachWaiting());
    SoakOptions soakOptions;
    soakOptions.dialogs = true;
    soakOptions.restarts = true;
    soakOptions.actionsPerGame = 150;
    Soak soak(session.engine, 900 + GetParam(), soakOptions);
    const int games = (Games() + 3) / 4;
    for (int g = 0; g < games; ++g) {
        const std::vector<std::string> problems = soak.PlayOneGame();
        if (!problems.empty()) {
            std::string trail;
            for (auto& t : soak.Trail()) trail += t + "; ";
            FAIL() << "game " << g << ": " << problems[0] << "\nactions: " << trail;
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
