/*
 * Checks calls that a component schedules by name, with time moved on purely by Engine::Step. Each
 * test schedules lambdas that raise a counter, steps a known number of frames and compares the
 * count, so the frame in which a call runs is pinned down exactly. Cancelling, destroying the
 * owner and scheduling from inside a call are covered the same way.
 */
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/scene_node.h"

namespace {
struct CallTest : ::testing::Test {
    Engine engine;
    // Declared after the engine because members are built in order and the node needs an engine to
    // live in.
    SceneComponent* owner = SceneNode::Create("Owner")->AddComponent<SceneComponent>();
    int calls = 0;
    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) engine.Step(dt);
    }
};

TEST_F(CallTest, DelayedCallRunsOnceWhenDue) {
    owner->Invoke("Ping", 0.25f, [&] { ++calls; });
    // Two frames reach 0.2 s, short of 0.25 s; the third reaches 0.3 s and runs the call.
    Frames(2);
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
    Frames(5);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(owner->IsInvoking("Ping"));
}

TEST_F(CallTest, RepeatingCallStartsAtOnceWithZeroDelayAndRepeatsAtItsPeriod) {
    owner->InvokeRepeating("Tick", 0, 1.0f, [&] { ++calls; });
    Frames(1);
    EXPECT_EQ(calls, 1);
    Frames(10);  // one second later
    EXPECT_EQ(calls, 2);
    Frames(20);
    EXPECT_EQ(calls, 4);
}

TEST_F(CallTest, CancelByNameLeavesOtherNames) {
    int other = 0;
    owner->Invoke("A", 0.1f, [&] { ++calls; });
    owner->Invoke("B", 0.1f, [&] { ++other; });
    owner->CancelInvoke("A");
    Frames(2);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(other, 1);
}

TEST_F(CallTest, CancelAllOfAComponent) {
    owner->Invoke("A", 0.1f, [&] { ++calls; });
    owner->InvokeRepeating("B", 0.1f, 0.1f, [&] { ++calls; });
    owner->CancelInvoke();
    Frames(5);
    EXPECT_EQ(calls, 0);
}

TEST_F(CallTest, RescheduleAfterCancelRestartsTheDelay) {
    // The way a card's error feedback is restarted rather than stacked.
    owner->Invoke("Off", 0.05f, [&] { ++calls; });
    Frames(1, 0.03f);
    owner->CancelInvoke("Off");
    owner->Invoke("Off", 0.05f, [&] { ++calls; });
    // The new delay counts from 0.03 s and is due at 0.08 s. The cancelled call was due at 0.05 s
    // and would have shown up in this frame, which ends at 0.06 s.
    Frames(1, 0.03f);
    EXPECT_EQ(calls, 0);
    Frames(1, 0.03f);
    EXPECT_EQ(calls, 1);
}

TEST_F(CallTest, ACallOfADestroyedComponentNeverRuns) {
    owner->Invoke("A", 0.1f, [&] { ++calls; });
    owner->Node()->Destroy();
    Frames(3);
    EXPECT_EQ(calls, 0);
}

TEST_F(CallTest, ACallScheduledByACallForTheSameFrameRunsNextFrame) {
    owner->Invoke("First", 0, [&] {
        ++calls;
        // Adding 10 rather than 1 tells the two calls apart: 1 means only the first ran, 11 that
        // both did.
        owner->Invoke("Second", 0, [&] { calls += 10; });
    });
    Frames(1);
    EXPECT_EQ(calls, 1);
    Frames(1);
    EXPECT_EQ(calls, 11);
}

TEST_F(CallTest, DelayOfOneFrameFiresInTheNextFrame) {
    // The re-layout after a layout switch waits one frame's duration.
    engine.Step(1 / 60.0f);
    owner->Invoke("Resort", engine.Time().deltaTime, [&] { ++calls; });
    engine.Step(1 / 60.0f);
    EXPECT_EQ(calls, 1);
}
TEST_F(CallTest, ADelayOfOneFrameScheduledDuringAFrameFiresInTheNextFrame) {
    // A layout switch made during a frame (by input or a routine) re-lays the piles one
    // frame later, not at the end of the same frame.
    struct Switcher : SceneComponent {
        int* calls = nullptr;
        // Lets only the first Update schedule, so the count stays at 1 however many frames follow.
        bool armed = true;
        Switcher() { ReceiveFrameCalls(); }
        void Update() override {
            if (!armed) return;
            armed = false;
            Invoke("ResortCards", Engine::Get().Time().deltaTime, [this] { ++*calls; });
        }
    };
    auto* s = SceneNode::Create("Switcher")->AddComponent<Switcher>();
    s->calls = &calls;
    engine.Step(1 / 60.0f);  // Start and the first Update, which schedules
    EXPECT_EQ(calls, 0);
    engine.Step(1 / 60.0f);
    EXPECT_EQ(calls, 1);
}
}  // namespace
