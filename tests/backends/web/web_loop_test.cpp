/*
 * Drives a WebLoop by hand and checks when it asks for a frame, sets a timer or rests, and how
 * much time it hands to the engine. A test moves page.now, calls OnFrame, OnTimer, Wake or
 * SetHidden as a browser would, then reads what the fake page and the step recorder noted.
 * Components can also move the clock themselves, which gives steps and drawing a measurable
 * length. Start comes first in each test, and one frame usually follows to start the components
 * before the behaviour of interest.
 */
#include "backends/web/web_loop.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine.h"
#include "platform/scene_component.h"
#include "platform/scene_node.h"

namespace {
// The page on a fake clock: frames and timers are recorded, never run by themselves.
class FakePage final : public WebLoopHost {
public:
    double now = 0;
    int framesAsked = 0;
    std::vector<double> wakes;  // timers asked for, in seconds
    int cancels = 0;
    int draws = 0;
    double drawCost = 0;   // seconds a DrawFrame takes on the fake clock
    double buildCost = 0;  // of which the draw list
    double Now() override { return now; }
    void RequestFrame() override { ++framesAsked; }
    void WakeAfter(double seconds) override { wakes.push_back(seconds); }
    void CancelWake() override { ++cancels; }
    void DeliverInput() override {}
    bool DrawFrame() override {
        ++draws;
        // Only drawCost moves the clock. buildCost is a share of that time, reported through
        // LastBuildSeconds, so it must not be added here as well.
        now += drawCost;
        return true;
    }
    void Invalidate() override {}
    double LastBuildSeconds() const override { return buildCost; }
};

// Records the frame time of every step.
class StepRecorder final : public SceneComponent {
public:
    StepRecorder() { ReceiveFrameCalls(); }
    // Must be set before the first step, since Update uses it without a check.
    std::vector<float>* steps = nullptr;
    void Update() override { steps->push_back(Engine::Get().Time().deltaTime); }
};

// A step that takes time on the fake clock.
class SlowStep final : public SceneComponent {
public:
    SlowStep() { ReceiveFrameCalls(); }
    double* clock = nullptr;
    double cost = 0;
    // Moving the clock inside the step is what makes the step seem to take time to a loop that
    // reads Now around it.
    void Update() override { *clock += cost; }
};

// Owns the repeating call of a timer.
class Ticker final : public SceneComponent {};

struct LoopFixture : ::testing::Test {
    // The engine and the page are declared before the loop because the loop is built from them;
    // members are destroyed in reverse, so it also goes first.
    Engine engine;
    FakePage page;
    WebLoop loop{engine, page};
    std::vector<float> steps;
    void SetUp() override {
        SceneNode::Create("recorder")->AddComponent<StepRecorder>()->steps = &steps;
    }
    // A call due in `seconds`, repeating: the table's clock.
    void Tick(double seconds) {
        auto* c = SceneNode::Create("clock")->AddComponent<Ticker>();
        // The callback is empty because only its due time matters: it gives the loop something to
        // set a timer for.
        c->InvokeRepeating("tick", static_cast<float>(seconds), static_cast<float>(seconds), [] {});
    }
};
}  // namespace

TEST_F(LoopFixture, RestsUntilInputWhenNothingIsDue) {
    loop.Start();
    EXPECT_EQ(page.framesAsked, 1);
    page.now = 0.016;
    loop.OnFrame();  // the first frame starts the components
    page.now = 0.032;
    loop.OnFrame();
    EXPECT_FALSE(loop.FramePending()) << "nothing moves: no frame asked for";
    EXPECT_TRUE(page.wakes.empty());
    page.now = 60;
    loop.Wake();
    EXPECT_TRUE(loop.FramePending());
    // Drops the steps of the two start-up frames, so that the size check below counts only the
    // frame after the rest.
    steps.clear();
    loop.OnFrame();
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_NEAR(steps[0], 1.0f / 60, 1e-6) << "a minute of rest is one short frame, not a jump";
}

TEST_F(LoopFixture, ATimedRestStepsOnTheTimerWithoutAnAnimationFrame) {
    Tick(1.0);
    loop.Start();
    page.now = 0.016;
    loop.OnFrame();
    ASSERT_EQ(page.wakes.size(), 1u);
    // The call is due about one second after the frame at 0.016; the tolerance leaves room for
    // roughly one frame.
    EXPECT_NEAR(page.wakes[0], 1.0, 0.02);
    const int asked = page.framesAsked;
    steps.clear();
    page.now = 1.02;
    loop.OnTimer();
    EXPECT_EQ(page.framesAsked, asked) << "the timer's step runs at once";
    float total = 0;
    // The steps are summed because the rest may be handed over in several pieces. From 0.016 to
    // 1.02 is 1.004 seconds.
    for (float s : steps) total += s;
    EXPECT_NEAR(total, 1.004, 0.01) << "the time rested is handed over";
}

TEST_F(LoopFixture, AHiddenPageDoesNotRunTheClockOn) {
    Tick(1.0);
    loop.Start();
    page.now = 0.016;
    loop.OnFrame();
    loop.SetHidden(true);
    EXPECT_EQ(page.cancels, 1) << "the timer is dropped";
    page.now = 600;
    loop.OnTimer();  // a timer that fired anyway
    loop.OnFrame();  // a frame asked for before the page was hidden
    const double time = engine.Time().time;
    loop.SetHidden(false);
    steps.clear();
    page.now = 600.016;
    // The clock jumped from 0.016 to 600.016, yet the engine may advance only 1/60 of a second, so
    // the hidden time must be dropped and not caught up.
    loop.OnFrame();
    ASSERT_FALSE(steps.empty());
    EXPECT_NEAR(engine.Time().time - time, 1.0 / 60, 1e-3) << "ten minutes hidden move the game one frame";
}

TEST_F(LoopFixture, InputDuringATimedRestCancelsTheTimer) {
    Tick(5.0);
    loop.Start();
    page.now = 0.016;
    loop.OnFrame();
    ASSERT_EQ(page.wakes.size(), 1u);
    // Three seconds before the call is due, so the timer is still outstanding. Left alone, it
    // would fire later on top of the frame that the input asks for.
    page.now = 2.0;
    loop.Wake();
    EXPECT_EQ(page.cancels, 1);
    EXPECT_TRUE(loop.FramePending());
}

TEST_F(LoopFixture, TheTimelineKeepsEachPartOfAFrame) {
    // The frame starts at 1.0, the step moves the clock to 1.0004 and the drawing to 1.0009. Of
    // the 0.0005 spent drawing, 0.0003 is the draw list, which leaves 0.0002 as draw. Game work is
    // the step plus the draw list, 0.0007.
    auto* slow = SceneNode::Create("slow")->AddComponent<SlowStep>();
    slow->clock = &page.now;
    slow->cost = 0.0004;
    page.drawCost = 0.0005;
    page.buildCost = 0.0003;
    loop.Start();
    page.now = 1.0;
    loop.OnFrame();
    ASSERT_EQ(loop.Timeline().Count(), 1u);
    const FrameRecord& frame = loop.Timeline().At(0);
    EXPECT_DOUBLE_EQ(frame.start, 1.0);
    EXPECT_NEAR(frame.step, 0.0004, 1e-7);
    EXPECT_NEAR(frame.build, 0.0003, 1e-7);
    EXPECT_NEAR(frame.draw, 0.0002, 1e-7) << "the drawing without its draw list";
    EXPECT_EQ(frame.catchUp, 0.0f);
    EXPECT_NEAR(loop.Stats().maxGameWorkSeconds, 0.0007, 1e-7) << "the step and the draw list, not the WebGL part";
    EXPECT_EQ(loop.Stats().slowFrames, 0u);
}

TEST_F(LoopFixture, TheTimelineKeepsTheLastFramesOldestFirst) {
    auto* slow = SceneNode::Create("slow")->AddComponent<SlowStep>();
    slow->clock = &page.now;
    loop.Start();
    // Seven frames more than the timeline holds. Frame i starts at second i, so frames 0 to 6 are
    // pushed out and the oldest one kept starts at 7.
    const size_t frames = FrameTimeline::kCapacity + 7;
    for (size_t i = 0; i < frames; ++i) {
        page.now = static_cast<double>(i);
        // A step of 2 ms must count as slow while one of no cost must not, even though the frames
        // lie a whole second apart: the work is judged, not the gap.
        slow->cost = i == frames - 1 ? 0.002 : 0;  // the last frame is slow
        loop.OnFrame();
    }
    const FrameTimeline& timeline = loop.Timeline();
    ASSERT_EQ(timeline.Count(), FrameTimeline::kCapacity);
    EXPECT_DOUBLE_EQ(timeline.At(0).start, 7.0) << "the oldest seven are gone";
    EXPECT_DOUBLE_EQ(timeline.At(timeline.Count() - 1).start, static_cast<double>(frames - 1));
    EXPECT_NEAR(timeline.At(timeline.Count() - 1).step, 0.002, 1e-7);
    EXPECT_TRUE(timeline.At(timeline.Count() - 1).slow);
    EXPECT_FALSE(timeline.At(0).slow);
    EXPECT_EQ(loop.Stats().slowFrames, 1u);
    // Resetting the stats also empties the timeline. The reference taken above refers to the
    // loop's own timeline, so it shows the change.
    loop.ResetStats();
    EXPECT_EQ(timeline.Count(), 0u);
}
