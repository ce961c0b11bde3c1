#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/scene_node.h"
#include "platform/ui/fade_group.h"
#include "platform/ui/image_view.h"

namespace {
struct TweenTest : ::testing::Test {
    Engine engine;
    SceneNode* node = SceneNode::Create("Node");
    TweenSystem& tweens = engine.Tweens();
};

TEST_F(TweenTest, MoveEasesOutAndLandsExactlyOnTheTarget) {
    tweens.Move(node, {10, 0, 0}, 1.0f);
    engine.Step(0.5f);
    EXPECT_NEAR(node->Position().x, 7.5f, 1e-4) << "ease-out quadratic at half time";
    engine.Step(0.5f);
    EXPECT_EQ(node->Position(), Vec3(10, 0, 0));
    EXPECT_FALSE(tweens.HasTweens(node));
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
    EXPECT_EQ(node->Position(), Vec3(101, 1, 0));
    tweens.LocalMoveY(node, 5, 0.1f);
    engine.Step(0.1f);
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
    engine.Step(1.0f);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, ZeroDurationFinishesOnTheNextFrame) {
    int calls = 0;
    tweens.Move(node, {3, 0, 0}, 0).OnComplete([&] { ++calls; });
    engine.Step(0.016f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->Position(), Vec3(3, 0, 0));
}
}  // namespace
