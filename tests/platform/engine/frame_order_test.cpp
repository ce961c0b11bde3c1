/*
 * Checks the order of work inside one engine.Step and how long the loop may rest between steps.
 * The first test makes one job of each kind due in the same step and compares the journal they
 * write. The others read NextWorkIn, where a negative value means nothing is pending, 0 means the
 * next frame and a positive value is the seconds until the earliest work.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/scene_node.h"

namespace {
// One of each kind of work, all due in the same frame, writing into one journal.
struct Everything : SceneComponent {
    std::vector<std::string>* order = nullptr;
    // Without this request Update and LateUpdate would not be called.
    Everything() { ReceiveFrameCalls(); }
    void Update() override { order->push_back("update"); }
    void LateUpdate() override { order->push_back("late"); }
    TimedRoutine Routine() {
        // A routine's first step runs inside StartRoutine, so this wait is what moves the entry
        // into the following frame.
        co_await WaitFrame();
        order->push_back("routine");
    }
};

TEST(FrameOrder, UpdateRoutinesTweensCallsLateThenDestruction) {
    Engine engine;
    std::vector<std::string> order;
    SceneNode* node = SceneNode::Create("N");
    auto* e = node->AddComponent<Everything>();
    e->order = &order;
    engine.Step(0.016f);  // Start
    // The first step already wrote an update and a late entry, which would spoil the comparison.
    order.clear();
    e->StartRoutine(e->Routine());
    // The tween lasts 0.01 s, less than the 0.016 s step, so it completes within that step.
    engine.Tweens().Move(node, {1, 0, 0}, 0.01f).OnComplete([&] { order.push_back("tween"); });
    e->Invoke("Call", 0, [&] { order.push_back("call"); });
    SceneNode* doomed = SceneNode::Create("Doomed");
    struct Tell : SceneComponent {
        std::vector<std::string>* order;
        void OnDestroy() override { order->push_back("destroy"); }
    };
    doomed->AddComponent<Tell>()->order = &order;
    doomed->Destroy();
    engine.Step(0.016f);
    EXPECT_EQ(order, (std::vector<std::string>{"update", "routine", "tween", "call", "late", "destroy"}));
}

TEST(FrameOrder, NextWorkInIsZeroWhileSomethingMovesAndSleepsOtherwise) {
    Engine engine;
    SceneNode* node = SceneNode::Create("N");
    auto* c = node->AddComponent<SceneComponent>();
    engine.Step(0.016f);
    EXPECT_LT(engine.NextWorkIn(), 0) << "nothing to do: sleep until input";
    c->InvokeRepeating("Tick", 1.0f, 1.0f, [] {});
    EXPECT_NEAR(engine.NextWorkIn(), 1.0, 1e-6);
    // Of the timer at 1.0 s and this tween at 0.25 s the nearer one decides. The tween added after
    // it sets no rate, so it needs the very next frame and brings the answer down to 0.
    engine.Tweens().Move(node, {1, 0, 0}, 0.5f).Every(0.25f);
    EXPECT_NEAR(engine.NextWorkIn(), 0.25, 1e-6) << "a tween shown at a slower rate: its next frame";
    engine.Tweens().Move(node, {1, 0, 0}, 0.1f);
    EXPECT_EQ(engine.NextWorkIn(), 0);
}

// A component that animates in its own update asks for its frames; the loop must not sleep
// through them, and rests again once nothing asks.
class Breathing : public SceneComponent {
public:
    Breathing() { ReceiveFrameCalls(); }
    double every = 0.05;
    bool asking = true;
    void Update() override {
        // A request does not outlast the next step, so it is made again in each Update; once
        // asking is false, a step leaves no request behind.
        if (asking) GetEngine().WantFrameIn(every);
    }
};

TEST(FrameOrder, AnAnimationOfAComponentsOwnWakesTheLoopForItsFramesUntilItStopsAsking) {
    Engine engine;
    SceneNode* node = SceneNode::Create("N");
    auto* breathing = node->AddComponent<Breathing>();
    node->AddComponent<SceneComponent>()->InvokeRepeating("Tick", 1.0f, 1.0f, [] {});
    engine.Step(0.016f);  // Start
    engine.Step(0.016f);
    EXPECT_TRUE(engine.FrameWanted());
    EXPECT_NEAR(engine.NextWorkIn(), 0.05, 1e-6) << "its next frame comes before the timer's";
    engine.WantFrameIn(0.5);
    EXPECT_NEAR(engine.NextWorkIn(), 0.05, 1e-6) << "the earliest ask wins";
    engine.WantFrameIn(0);
    EXPECT_EQ(engine.NextWorkIn(), 0) << "the display's next frame";

    breathing->asking = false;
    engine.Step(0.016f);
    EXPECT_FALSE(engine.FrameWanted()) << "a step in which nothing asks lets the loop rest";
    // Three steps take 0.048 s off the timer's 1.0 s and leave 0.952 s.
    EXPECT_NEAR(engine.NextWorkIn(), 1.0 - 3 * 0.016, 1e-5) << "until the timer (three steps on)";
}
}  // namespace
