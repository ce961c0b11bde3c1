// The banner's "New game" on the frame loop the backends run, which sleeps until the next
// timer when nothing moves: the wait must keep being drawn, and the frame drawn when the restart is
// allowed must already show the button lit, not one drawn a timer later.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "backends/common/frame_loop.h"
#include "content/components/restart_gate.h"
#include "content/game_content.h"
#include "core/contains.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/preference_store.h"
#include "platform/scene_node.h"
#include "play/game_manager.h"
#include "ui/hud_system.h"
#include "ui/touch_event_system.h"

namespace {

// A clock that moves only when the loop waits, sleeps, steps or draws.
class ClockHost : public LoopHost {
public:
    double clock = 0;
    std::function<void()> onDraw;
    double Now() override { return clock; }
    bool PumpEvents() override { return true; }
    bool DrawFrame() override {
        clock += 0.002;
        if (onDraw) onDraw();
        return true;
    }
    void WaitForEvent(double seconds) override { clock += seconds < 0 ? 10.0 : seconds; }
    void Sleep(double seconds) override { clock += seconds; }
};

struct Drawn {
    double time;
    bool allowed;
    bool lit;
};

TEST(BannerOnFrameLoop, TheWaitIsDrawnThroughoutAndTheButtonIsLitInTheFrameItWorks) {
    Contains::ResetRunState();
    Log::Capture log;
    Engine engine;
    engine.SetPreferences(std::make_unique<MemoryPreferenceStore>());
    engine.SetScreenSize(1280, 800);
    InstallGameContent(engine, {.seed = 3, .silent = true});
    StartGame(engine);
    ClockHost host;
    FrameLoop loop(engine, host);
    auto runUntil = [&](const std::function<bool()>& done) {
        for (int i = 0; i < 5000 && !done(); ++i) loop.RunOnce();
        return done();
    };
    ASSERT_TRUE(runUntil([] {
        const GameManager* game = GameManager::Instance();
        return game && game->stateGame == Enums::StateGame::Waiting && TouchEventSystem::Instance();
    }));
    TouchEventSystem::Instance()->TouchGameEasy();
    ASSERT_TRUE(runUntil([] { return GameManager::Instance()->stateGame == Enums::StateGame::Playing; }));
    for (int i = 0; i < 120; ++i) loop.RunOnce();  // the table at rest

    HudSystem* hud = HudSystem::Instance();
    hud->EnableWin();
    const double shown = engine.Time().time;
    auto* gate = engine.Find("NewGameButton")->GetComponent<content::RestartGate>();
    ASSERT_NE(gate, nullptr);
    std::vector<Drawn> drawn;
    host.onDraw = [&] { drawn.push_back({engine.Time().time - shown, hud->IsReadyRestart, gate->ShowsReady()}); };
    ASSERT_TRUE(runUntil([&] { return !drawn.empty() && drawn.back().time > 4.5; }));

    double longestGap = 0;
    for (size_t i = 1; i < drawn.size() && drawn[i].time < 4.0; ++i)
        longestGap = std::max(longestGap, drawn[i].time - drawn[i - 1].time);
    EXPECT_LT(longestGap, 0.05) << "the filling line is drawn as it fills";
    auto first = std::find_if(drawn.begin(), drawn.end(), [](const Drawn& d) { return d.allowed; });
    ASSERT_NE(first, drawn.end());
    EXPECT_NEAR(first->time, 4.0, 0.05);
    EXPECT_TRUE(first->lit) << "the first frame drawn with the restart allowed shows it lit";
    for (const Drawn& d : drawn) EXPECT_EQ(d.lit, d.allowed) << "at " << d.time << " s";
}

}  // namespace
