/*
 * Runs tweens on a node by stepping the engine and compares positions, alphas and callback counts
 * at chosen times. A tween is started through the engine's TweenSystem, advanced by Step, and
 * leaves the system when it ends, is completed, is killed or loses its target. The tests keep
 * apart which of these endings run the OnComplete callback. They also check NextDueIn, the wait
 * until a tween next needs a frame.
 */
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/scene_node.h"
#include "platform/ui/fade_group.h"
#include "platform/ui/image_view.h"

namespace {
struct TweenTest : ::testing::Test {
    Engine engine;
    SceneNode* node = SceneNode::Create("Node");
    // A reference into the engine, so the engine has to be declared first and outlive it.
    TweenSystem& tweens = engine.Tweens();
};

TEST_F(TweenTest, MoveEasesOutAndLandsExactlyOnTheTarget) {
    tweens.Move(node, {10, 0, 0}, 1.0f);
    engine.Step(0.5f);
    // Ease-out quadratic gives 1 - (1 - 0.5)^2 = 0.75 of the way, so 7.5 of 10.
    EXPECT_NEAR(node->Position().x, 7.5f, 1e-4) << "ease-out quadratic at half time";
    engine.Step(0.5f);
    EXPECT_EQ(node->Position(), Vec3(10, 0, 0));
    EXPECT_FALSE(tweens.HasTweens(node));
}

// Every(s): the value changes only each s of the tween's course, and the end comes on time.
TEST_F(TweenTest, ATweenShownEveryIntervalChangesOnlyThatOftenAndEndsOnTime) {
    bool done = false;
    tweens.Move(node, {10, 0, 0}, 0.5f).Every(0.1f).OnComplete([&] { done = true; });
    EXPECT_NEAR(tweens.NextDueIn(), 0.1, 1e-6);
    std::vector<float> shown;
    for (int i = 0; i < 24; ++i) {  // 0.48 s in frames of 0.02 s
        const float before = node->Position().x;
        engine.Step(0.02f);
        if (node->Position().x != before) shown.push_back(engine.Time().time);
        // The seventh frame ends at 0.14 s and the next change is due at 0.2 s, which leaves 0.06
        // s.
        if (i == 6) {
            EXPECT_NEAR(tweens.NextDueIn(), 0.06, 1e-4) << "0.04 s after the frame at 0.1 s";
        }
    }
    ASSERT_EQ(shown.size(), 4u) << "at 0.1, 0.2, 0.3 and 0.4 s";
    for (size_t i = 0; i < shown.size(); ++i) EXPECT_NEAR(shown[i], 0.1 * (i + 1), 1e-4);
    // The last change shown was at 0.4 s of 0.5 s: progress 0.8 eases to 1 - 0.2^2 = 0.96, so x is
    // still about 9.6 at 0.48 s.
    EXPECT_NEAR(node->Position().x, 10 * EaseOutQuad(0.4f / 0.5f), 1e-3) << "the value of its last frame";
    EXPECT_NEAR(tweens.NextDueIn(), 0.02, 1e-4) << "its end is due before its next frame";
    engine.Step(0.02f);
    EXPECT_TRUE(done);
    EXPECT_EQ(node->Position(), Vec3(10, 0, 0));
    EXPECT_LT(tweens.NextDueIn(), 0) << "nothing runs";
}

TEST_F(TweenTest, AWakeAHairEarlyStillShowsTheFrameAndADisplayRateTweenAsksForEveryFrame) {
    tweens.Move(node, {10, 0, 0}, 1.0f).Every(0.1f);
    engine.Step(0.099f);  // a timer that rounded its sleep down
    EXPECT_GT(node->Position().x, 0) << "shown: not a second wake a millisecond later";
    SceneNode* other = SceneNode::Create("Other");
    tweens.Move(other, {1, 0, 0}, 1.0f);
    // The shortest wait wins: the tween without an interval needs the very next frame, whatever
    // the other one could wait.
    EXPECT_EQ(tweens.NextDueIn(), 0);
}

TEST_F(TweenTest, CompletionCallbackRunsExactlyOnce) {
    int calls = 0;
    tweens.Move(node, {1, 0, 0}, 0.1f).OnComplete([&] { ++calls; });
    for (int i = 0; i < 5; ++i) engine.Step(0.05f);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, CompleteJumpsToTheEndAndRunsTheCallbackOnceNow) {
    int calls = 0;
    tweens.Move(node, {4, 2, 0}, 1.0f).OnComplete([&] { ++calls; });
    engine.Step(0.1f);
    EXPECT_EQ(tweens.Complete(node), 1);
    EXPECT_EQ(node->Position(), Vec3(4, 2, 0));
    EXPECT_EQ(calls, 1);
    engine.Step(1.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, KillWithoutCompletingRunsNoCallbackAndStopsWhereItIs) {
    int calls = 0;
    tweens.Move(node, {4, 0, 0}, 1.0f).OnComplete([&] { ++calls; });
    engine.Step(0.5f);
    // Taken before the kill, as the node must neither jump to the target nor move on.
    const Vec3 at = node->Position();
    EXPECT_EQ(tweens.Kill(node), 1);
    engine.Step(1.0f);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(node->Position(), at);
}

TEST_F(TweenTest, KillWithCompletingRunsTheCallback) {
    int calls = 0;
    tweens.Move(node, {4, 0, 0}, 1.0f).OnComplete([&] { ++calls; });
    tweens.Kill(node, true);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->Position(), Vec3(4, 0, 0));
}

TEST_F(TweenTest, ACallbackThatStartsANewTweenOnTheSameTargetIsNotCompletedWithIt) {
    // The way a card's flight completes: its landing may start the next flight.
    int second = 0;
    tweens.Move(node, {1, 0, 0}, 1.0f).OnComplete([&] {
        tweens.Move(node, {2, 0, 0}, 1.0f).OnComplete([&] { ++second; });
    });
    // Complete finishes just the tweens that were there when it was called. If it also took the
    // one started by the callback, second would already be 1.
    tweens.Complete(node);
    EXPECT_EQ(second, 0);
    EXPECT_TRUE(tweens.HasTweens(node));
    engine.Step(1.0f);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(node->Position(), Vec3(2, 0, 0));
}

TEST_F(TweenTest, LocalMovesWorkInTheParentSpace) {
    SceneNode* parent = SceneNode::Create("Parent");
    parent->SetLocalPosition({100, 0, 0});
    node->SetParent(parent, false);
    tweens.LocalMove(node, {1, 1, 0}, 0.1f);
    engine.Step(0.1f);
    // The target is relative to the parent: 100 + 1 = 101.
    EXPECT_EQ(node->Position(), Vec3(101, 1, 0));
    tweens.LocalMoveY(node, 5, 0.1f);
    engine.Step(0.1f);
    // LocalMoveY leaves x at the 1 reached by the move before it.
    EXPECT_EQ(node->LocalPosition(), Vec3(1, 5, 0));
}

TEST_F(TweenTest, FadesReachTheirValues) {
    auto* image = node->AddComponent<ImageView>();
    auto* group = node->AddComponent<FadeGroup>();
    tweens.FadeImage(image, 0.5f, 0.2f);
    tweens.FadeGroupAlpha(group, 0.0f, 0.2f);
    engine.Step(0.2f);
    EXPECT_FLOAT_EQ(image->color.a, 0.5f);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
}

TEST_F(TweenTest, ATweenOfADestroyedTargetIsDroppedWithoutItsCallback) {
    int calls = 0;
    tweens.Move(node, {1, 0, 0}, 0.5f).OnComplete([&] { ++calls; });
    node->Destroy();
    engine.Step(0.1f);
    // This step goes past the 0.5 s end, so a tween that had survived its node would run its
    // callback here.
    engine.Step(1.0f);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, ZeroDurationFinishesOnTheNextFrame) {
    int calls = 0;
    tweens.Move(node, {3, 0, 0}, 0).OnComplete([&] { ++calls; });
    // One step of any length is enough, since no duration is left to wait for.
    engine.Step(0.016f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->Position(), Vec3(3, 0, 0));
}
}  // namespace
