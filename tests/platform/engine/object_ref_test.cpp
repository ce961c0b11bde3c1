/*
 * Checks that a Ref turns null once its object is deleted, which a raw pointer cannot show.
 * Destroy only marks the object, so the tests step the engine to have it deleted before they read
 * the handle.
 */
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/scene_node.h"

namespace {
TEST(Ref, DefaultIsNull) {
    Ref<SceneNode> ref;
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.Get(), nullptr);
}

TEST(Ref, ReadsNullOnceItsTargetIsDeletedEvenWhenTheSlotIsReused) {
    Engine engine;
    SceneNode* first = SceneNode::Create("First");
    Ref<SceneNode> ref(first);
    first->Destroy();
    engine.Step(0.016f);
    EXPECT_EQ(ref.Get(), nullptr);
    // A new object may take the same slot; the old handle must not see it.
    SceneNode* second = SceneNode::Create("Second");
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_TRUE(Ref<SceneNode>(second));
}

TEST(Ref, AComponentHandleGoesWithItsNode) {
    Engine engine;
    SceneNode* node = SceneNode::Create("N");
    Ref<SceneComponent> c(node->AddComponent<SceneComponent>());
    node->Destroy();
    engine.Step(0.016f);
    // Only the node was destroyed; its components are deleted along with it.
    EXPECT_FALSE(c);
}

TEST(Ref, DestroyingAComponentLeavesItsNode) {
    Engine engine;
    SceneNode* node = SceneNode::Create("N");
    auto* c = node->AddComponent<SceneComponent>();
    Ref<SceneComponent> ref(c);
    c->Destroy();
    engine.Step(0.016f);
    EXPECT_FALSE(ref);
    // The other way round, the node drops the component from its count and lives on.
    EXPECT_EQ(node->ComponentCount(), 0);
    EXPECT_TRUE(Ref<SceneNode>(node));
}
}  // namespace
