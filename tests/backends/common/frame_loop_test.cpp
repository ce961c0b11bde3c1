// The frame loop on a fake clock: it steps at the display rate while things move,
// sleeps until a timer is due, and sleeps until input when nothing is due at all.

#include "backends/common/frame_loop.h"

#include <gtest/gtest.h>

#include <functional>

#include <vector>

#include "core/contains.h"
#include "platform/engine.h"
#include "platform/scene_component.h"
#include "platform/scene_node.h"
#include "platform/timed_routine.h"
#include "platform/tween.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// A host whose clock moves only when the loop waits or sleeps (or a test says so).
class FakeHost : public LoopHost {
public:
    double clock = 100.0;
    double idleUntilEvent = 10.0;  // how long "until an event" lasts on this clock
    double stepCost = 0.002;       // each step and draw take this long
    bool quit = false;
    double nextWaitEndsAfter = -1;  // >= 0: the next wait ends early, as input would end it
    std::vector<double> waits;   // seconds asked of WaitForEvent (-1: no limit)
    std::vector<double> sleeps;  // seconds asked of Sleep
    int draws = 0;
    bool framesChange = true;  // false: every frame shows what the last one showed

    double Now() override { return clock; }
    std::function<void()> onPump;  // what the events of the next pump do (once)

    bool PumpEvents() override {
        if (onPump) {
            auto events = std::move(onPump);
            onPump = nullptr;
            events();
        }
        return !quit;
    }
    bool DrawFrame() override {
        ++draws;
        clock += stepCost;
        return framesChange;
    }
    void WaitForEvent(double seconds) override {
        waits.push_back(seconds);
        if (nextWaitEndsAfter >= 0) {
            clock += nextWaitEndsAfter;
            nextWaitEndsAfter = -1;
            return;
        }
        clock += seconds < 0 ? idleUntilEvent : seconds;
    }
    void Sleep(double seconds) override {
        sleeps.push_back(seconds);
        clock += seconds;
    }
};

// Counts its scheduled ticks.
class Ticker : public SceneComponent {
public:
    int ticks = 0;
    void Start() override {
        InvokeRepeating("Tick", 1.0f, 1.0f, [this] { ++ticks; });
    }
};

class FrameLoopTest : public ::testing::Test {
protected:
    // Lets the first frames run (components start) before a test looks.
    void Settle() {
        for (int i = 0; i < 3; ++i) loop.RunOnce();
    }

    Engine engine;
    FakeHost host;
    FrameLoop loop{engine, host, kFrame};
};

TEST_F(FrameLoopTest, NothingDueSleepsUntilAnEventWithoutStepping) {
    Settle();
    const uint64_t steps = loop.Stats().steps;
    ASSERT_LT(engine.NextWorkIn(), 0);
    ASSERT_EQ(host.waits.back(), -1);  // the last pass went to sleep until input

    // Ten seconds pass with no input: one wake (the event that ends the sleep), one step.
    const double before = host.clock;
    loop.RunOnce();
    EXPECT_EQ(loop.Stats().steps, steps + 1);
    EXPECT_EQ(host.waits.back(), -1);
    EXPECT_GE(host.clock - before, 10.0);
    EXPECT_EQ(loop.Stats().eventWaits, loop.Stats().passes);
    EXPECT_TRUE(host.sleeps.empty());
}

TEST_F(FrameLoopTest, AStepAfterSleepingForInputIsOneShortFrame) {
    Settle();
    const double gameTime = engine.Time().time;
    loop.RunOnce();  // woken ten seconds later
    EXPECT_LE(engine.Time().time - gameTime, kFrame + 1e-6);
}

TEST_F(FrameLoopTest, ATimerIsWaitedForAndFiresOnTime) {
    Ticker* ticker = SceneNode::Create("clock")->AddComponent<Ticker>();
    Settle();
    ASSERT_GT(engine.NextWorkIn(), 0.9);
    const uint64_t passes = loop.Stats().passes;
    const double start = host.clock;
    const int ticks = ticker->ticks;
    while (host.clock - start < 10.0) loop.RunOnce();

    // About one wake a second, each waiting for the next tick, and the ticks keep time:
    // the game's clock is the host's at the last step (the last wait came after it).
    EXPECT_LE(loop.Stats().passes - passes, 11u);
    EXPECT_GE(ticker->ticks - ticks, 9);
    EXPECT_LE(ticker->ticks - ticks, 11);
    EXPECT_NEAR(host.waits.back(), 1.0, 0.05);
    EXPECT_NEAR(engine.Time().time, host.clock - 100.0 - host.waits.back(), 0.05);
}

TEST_F(FrameLoopTest, WhileSomethingMovesItStepsAtTheFrameRate) {
    SceneNode* card = SceneNode::Create("card");
    engine.Tweens().Move(card, Vec3(10, 0, 0), 2.0f);
    const double start = host.clock;
    while (host.clock - start < 1.0) loop.RunOnce();

    EXPECT_NEAR(static_cast<double>(loop.Stats().steps), 60.0, 2.0);
    EXPECT_EQ(loop.Stats().eventWaits, 0u);
    EXPECT_EQ(loop.Stats().timedWaits, 0u);
    // Each sleep is what the frame left over after the step and the draw.
    EXPECT_NEAR(host.sleeps.back(), kFrame - host.stepCost, 1e-9);
}

// Waits frame after frame until it is told to stop.
class Poller : public SceneComponent {
public:
    bool done = false;
    int polls = 0;
    void Start() override { StartRoutine(Poll()); }
    TimedRoutine Poll() {
        while (!done) {
            ++polls;
            co_await WaitFrame();
        }
    }
};

TEST_F(FrameLoopTest, ARoutineThatOnlyPollsWhileNothingChangesIsSteppedTenTimesASecond) {
    host.framesChange = false;
    Poller* poller = SceneNode::Create("poller")->AddComponent<Poller>();
    Settle();
    const double start = host.clock;
    const int polls = poller->polls;
    while (host.clock - start < 2.0) loop.RunOnce();
    EXPECT_NEAR(poller->polls - polls, 20, 3);
    EXPECT_NEAR(host.waits.back(), FramePacer::kPollSeconds, 1e-9) << "waits for input, a tenth of a second at most";
    EXPECT_NEAR(engine.Time().time, host.clock - 100.0 - host.waits.back(), 0.05) << "the time slept is stepped";

    // Something that shows brings the display rate back at once.
    host.framesChange = true;
    const uint64_t frameWaits = loop.Stats().frameWaits;
    for (int i = 0; i < 5; ++i) loop.RunOnce();
    EXPECT_EQ(loop.Stats().frameWaits, frameWaits + 5);
    poller->done = true;
}

TEST_F(FrameLoopTest, AMoveThatShowsNothingStillStepsAtTheFrameRate) {
    host.framesChange = false;  // a card gliding under another
    SceneNode* card = SceneNode::Create("card");
    engine.Tweens().Move(card, Vec3(10, 0, 0), 2.0f);
    const double start = host.clock;
    while (host.clock - start < 1.0) loop.RunOnce();
    EXPECT_NEAR(static_cast<double>(loop.Stats().steps), 60.0, 2.0);
}

TEST_F(FrameLoopTest, AStallWhileThingsMoveIsClampedToATenthOfASecond) {
    SceneNode* card = SceneNode::Create("card");
    engine.Tweens().Move(card, Vec3(10, 0, 0), 5.0f);
    loop.RunOnce();
    loop.RunOnce();
    const double gameTime = engine.Time().time;
    host.clock += 0.6;  // a hitch of more than half a second
    loop.RunOnce();
    EXPECT_NEAR(engine.Time().time - gameTime, 0.1, 1e-6);
}

TEST_F(FrameLoopTest, AFlightGoesOnFromWhereItWasAfterTheComputerSlept) {
    SceneNode* card = SceneNode::Create("card");
    engine.Tweens().Move(card, Vec3(10, 0, 0), Contains::DurationMoving);
    loop.RunOnce();
    loop.RunOnce();
    const double gameTime = engine.Time().time;
    const float x = card->Position().x;
    host.clock += 20 * 60.0;  // the laptop slept for twenty minutes mid-flight
    loop.RunOnce();
    EXPECT_NEAR(engine.Time().time - gameTime, kFrame, 1e-6);
    EXPECT_GT(card->Position().x, x);
    EXPECT_LT(card->Position().x, 10.0f);
    EXPECT_EQ(engine.Tweens().ActiveCount(), 1u);
}

TEST_F(FrameLoopTest, NoGameTimePassesWhileTheGameCannotBeSeen) {
    Ticker* ticker = SceneNode::Create("clock")->AddComponent<Ticker>();
    SceneNode* card = SceneNode::Create("card");
    engine.Tweens().Move(card, Vec3(10, 0, 0), 1.0f);
    Settle();
    const double gameTime = engine.Time().time;
    const int ticks = ticker->ticks;
    const float x = card->Position().x;
    const uint64_t steps = loop.Stats().steps;

    engine.Lifecycle().SetVisible(false);  // minimised
    for (int i = 0; i < 30; ++i) loop.RunOnce();  // ten seconds a pass, five minutes in all
    EXPECT_EQ(loop.Stats().steps, steps);
    EXPECT_EQ(ticker->ticks, ticks);
    EXPECT_EQ(card->Position().x, x);
    EXPECT_EQ(host.waits.back(), -1);  // it waits for events, not frames

    engine.Lifecycle().SetVisible(true);
    loop.RunOnce();  // the first step back is one frame
    EXPECT_NEAR(engine.Time().time - gameTime, kFrame, 1e-6);
    const double start = host.clock;
    while (host.clock - start < 3.0) loop.RunOnce();
    EXPECT_GE(ticker->ticks - ticks, 2);  // and it goes on where it stopped
    EXPECT_LE(ticker->ticks - ticks, 4);
}

TEST_F(FrameLoopTest, EventsThatHideTheGameStopTheStepOfTheirPass) {
    Settle();
    const uint64_t steps = loop.Stats().steps;
    host.onPump = [&] { engine.Lifecycle().SetVisible(false); };
    loop.RunOnce();
    EXPECT_EQ(loop.Stats().steps, steps);
}

TEST_F(FrameLoopTest, InputWakesTheLoopEarlyAndTheStepTakesOnlyTheTimeThatPassed) {
    SceneNode::Create("clock")->AddComponent<Ticker>();
    Settle();
    ASSERT_GT(engine.NextWorkIn(), 0.9);
    host.nextWaitEndsAfter = 0.25;  // a click, a quarter of a second into the wait
    loop.RunOnce();                 // this pass waits, and is woken early
    ASSERT_GT(host.waits.back(), 0.5);  // it meant to wait for the tick
    const double gameTime = engine.Time().time;
    loop.RunOnce();
    EXPECT_NEAR(engine.Time().time - gameTime, 0.25 + host.stepCost, 0.005);
}

TEST_F(FrameLoopTest, AFlightStartedByTheInputThatEndsASleepBeginsAtItsStart) {
    SceneNode::Create("clock")->AddComponent<Ticker>();
    Settle();
    ASSERT_GT(engine.NextWorkIn(), 0.9);
    host.nextWaitEndsAfter = 0.8;  // a click late in the wait for the tick
    loop.RunOnce();
    SceneNode* card = SceneNode::Create("card");
    host.onPump = [&] { engine.Tweens().Move(card, Vec3(10, 0, 0), 0.1f); };  // the click's flight
    loop.RunOnce();
    // One frame into a flight of 0.1 s (eased): well short of the end, not landed at once.
    EXPECT_GT(card->Position().x, 0.5f);
    EXPECT_LT(card->Position().x, 5.0f);
    EXPECT_EQ(engine.Tweens().ActiveCount(), 1u);
}

TEST_F(FrameLoopTest, QuittingEndsTheLoopBeforeAnotherStep) {
    std::vector<AppEvent> told;
    engine.Lifecycle().Listen([&](AppEvent event) { told.push_back(event); });
    loop.RunOnce();
    host.quit = true;
    const uint64_t steps = loop.Stats().steps;
    EXPECT_FALSE(loop.RunOnce());
    EXPECT_EQ(loop.Stats().steps, steps);
    EXPECT_EQ(told, std::vector<AppEvent>{AppEvent::Quitting});
}

TEST_F(FrameLoopTest, QuittingWhileHiddenIsToldToo) {
    std::vector<AppEvent> told;
    engine.Lifecycle().Listen([&](AppEvent event) { told.push_back(event); });
    engine.Lifecycle().SetVisible(false);
    host.quit = true;
    EXPECT_FALSE(loop.RunOnce());
    EXPECT_EQ(told, (std::vector<AppEvent>{AppEvent::Hidden, AppEvent::Quitting}));
}

TEST(FramePacer, PlansFollowTheEnginesNextWork) {
    struct Case {
        double nextWorkIn;
        WaitPlan::Kind kind;
        double seconds;
    };
    const Case cases[] = {
        {0, WaitPlan::Kind::NextFrame, kFrame - 0.004},  // the step took 4 ms of the frame
        {0.5, WaitPlan::Kind::Timeout, 0.5},
        {3.0, WaitPlan::Kind::Timeout, 3.0},
        {-1, WaitPlan::Kind::UntilEvent, 0},
    };
    for (const Case& c : cases) {
        FramePacer pacer(kFrame);
        const WaitPlan plan = pacer.Plan(c.nextWorkIn, 10.0, 10.004);
        EXPECT_EQ(plan.kind, c.kind) << c.nextWorkIn;
        EXPECT_NEAR(plan.seconds, c.seconds, 1e-9) << c.nextWorkIn;
    }
}

TEST(FramePacer, AFrameThatRanLongLeavesNothingToSleep) {
    FramePacer pacer(kFrame);
    EXPECT_EQ(pacer.Plan(0, 10.0, 10.05).seconds, 0);
}

TEST(FramePacer, StepTimesAreMeasuredAndClampedByWhatWasPlanned) {
    FramePacer pacer(kFrame);
    EXPECT_NEAR(pacer.StepTime(5.0).frame, kFrame, 1e-6);  // the first step: one frame
    pacer.Plan(0, 5.0, 5.001);
    StepTimes t = pacer.StepTime(5.02);
    EXPECT_NEAR(t.frame, 0.02, 1e-6);
    EXPECT_EQ(t.catchUp, 0.0f);
    pacer.Plan(0, 5.02, 5.021);
    EXPECT_NEAR(pacer.StepTime(5.6).frame, FramePacer::kMaxStep, 1e-6);  // a stall
    pacer.Plan(0, 5.6, 5.601);
    EXPECT_NEAR(pacer.StepTime(7.0).frame, kFrame, 1e-6);  // a pause: more than a second late
    pacer.Plan(-1, 7.0, 7.001);
    t = pacer.StepTime(100.0);  // slept until input: nothing waited on the time
    EXPECT_NEAR(t.frame, kFrame, 1e-6);
    EXPECT_EQ(t.catchUp, 0.0f);
    pacer.Plan(0, 100.0, 100.001);
    EXPECT_EQ(pacer.StepTime(99.0).frame, 0.0f);  // a clock that went back
}

TEST(FramePacer, TheTimeSleptUntilATimerIsACatchUpStepBeforeTheFrame) {
    FramePacer pacer(kFrame);
    pacer.StepTime(7.0);
    pacer.Plan(2.0, 7.0, 7.001);
    StepTimes t = pacer.StepTime(9.001);  // woken by the timer
    EXPECT_NEAR(t.catchUp + t.frame, 2.001, 1e-5);
    EXPECT_NEAR(t.frame, kFrame, 1e-6);
    pacer.Plan(2.0, 9.001, 9.002);
    t = pacer.StepTime(9.5);  // woken early by input
    EXPECT_NEAR(t.catchUp + t.frame, 0.499, 1e-5);
    pacer.Plan(2.0, 9.5, 9.501);
    t = pacer.StepTime(12.0);  // woken too late: held to the timer and a frame
    EXPECT_NEAR(t.catchUp + t.frame, 2.0 + 0.001 + kFrame, 1e-5);
    pacer.Plan(2.0, 12.0, 12.001);
    t = pacer.StepTime(612.0);  // the computer slept through the timer: no time passed
    EXPECT_EQ(t.catchUp, 0.0f);
    EXPECT_NEAR(t.frame, kFrame, 1e-6);
    pacer.Plan(2.0, 612.0, 612.001);
    pacer.Pause();  // out of sight until now
    t = pacer.StepTime(612.5);
    EXPECT_EQ(t.catchUp, 0.0f);
    EXPECT_NEAR(t.frame, kFrame, 1e-6);
    pacer.Plan(2.0, 612.5, 612.501);
    t = pacer.StepTime(612.51);  // woken at once: less than a frame, no catch-up
    EXPECT_EQ(t.catchUp, 0.0f);
    EXPECT_NEAR(t.frame, 0.01, 1e-6);
}

}  // namespace
