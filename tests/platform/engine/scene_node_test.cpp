/*
 * Builds small node trees inside an Engine and checks the arithmetic and the bookkeeping of the
 * hierarchy. Nodes created without a parent become roots that the engine can find and count; the
 * others hang under the parent they were given. Most checks read the tree straight after a change,
 * while destruction is checked after a Step.
 */
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/scene_node.h"

namespace {
struct SceneNodeTest : ::testing::Test {
    Engine engine;
};

TEST_F(SceneNodeTest, WorldPositionFollowsParentsTranslationAndScale) {
    SceneNode* parent = SceneNode::Create("P");
    parent->SetLocalPosition({10, 5, 0});
    parent->SetLocalScale({2, 2, 1});
    SceneNode* child = SceneNode::Create("C", parent);
    child->SetLocalPosition({1, -1, 0});
    // The child's offset is scaled before the parent's position is added: 10 + 1 * 2 = 12 and 5 -
    // 1 * 2 = 3.
    EXPECT_EQ(child->Position(), Vec3(12, 3, 0));
    child->SetPosition({0, 0, 0});
    // Setting a world position solves for the local one: (0 - 10) / 2 = -5 and (0 - 5) / 2 = -2.5.
    EXPECT_EQ(child->LocalPosition(), Vec3(-5, -2.5f, 0));
    EXPECT_EQ(parent->InverseTransformPoint(parent->TransformPoint({3, 4, 0})), Vec3(3, 4, 0));
}

TEST_F(SceneNodeTest, ReparentingKeepsTheWorldPositionAndMakesTheNodeTheLastChild) {
    SceneNode* a = SceneNode::Create("A");
    a->SetLocalPosition({1, 1, 0});
    SceneNode* b = SceneNode::Create("B");
    b->SetLocalPosition({-3, 2, 0});
    SceneNode::Create("B0", b);
    SceneNode* card = SceneNode::Create("Card", a);
    card->SetLocalPosition({0.5f, 0, 0});
    card->SetParent(b);
    EXPECT_EQ(card->Parent(), b);
    // Still 1 + 0.5 and 1 + 0 as under the old parent, so the local position has to become (4.5,
    // -1, 0) under the new one.
    EXPECT_EQ(card->Position(), Vec3(1.5f, 1, 0));
    EXPECT_EQ(card->SiblingIndex(), 1);
    EXPECT_EQ(a->ChildCount(), 0);
}

TEST_F(SceneNodeTest, ReparentingWithoutKeepingTheWorldPositionKeepsTheLocalOne) {
    SceneNode* a = SceneNode::Create("A");
    a->SetLocalPosition({5, 0, 0});
    SceneNode* n = SceneNode::Create("N");
    n->SetLocalPosition({1, 0, 0});
    n->SetParent(a, false);
    EXPECT_EQ(n->Position(), Vec3(6, 0, 0));
}

TEST_F(SceneNodeTest, SiblingIndexMovesAndClamps) {
    SceneNode* p = SceneNode::Create("P");
    SceneNode* x = SceneNode::Create("X", p);
    SceneNode* y = SceneNode::Create("Y", p);
    SceneNode* z = SceneNode::Create("Z", p);
    z->SetSiblingIndex(0);
    EXPECT_EQ(p->Child(0), z);
    x->SetAsLastSibling();
    EXPECT_EQ(p->Child(2), x);
    // The order is now z, y, x. Index 99 is clamped to the last place, giving z, x, y, and -4 to
    // the first, giving y, z, x.
    y->SetSiblingIndex(99);
    EXPECT_EQ(p->Child(2), y);
    y->SetSiblingIndex(-4);
    EXPECT_EQ(p->Child(0), y);
}

TEST_F(SceneNodeTest, AParentCannotBecomeItsOwnDescendant) {
    SceneNode* a = SceneNode::Create("A");
    SceneNode* b = SceneNode::Create("B", a);
    // Accepting this would close a cycle, so the call is refused and both parent links stay as
    // they were.
    a->SetParent(b);
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_EQ(b->Parent(), a);
}

TEST_F(SceneNodeTest, ActiveInHierarchyNeedsEveryAncestorActive) {
    SceneNode* a = SceneNode::Create("A");
    SceneNode* b = SceneNode::Create("B", a);
    SceneNode* c = SceneNode::Create("C", b);
    b->SetActive(false);
    EXPECT_TRUE(c->ActiveSelf());
    EXPECT_FALSE(c->ActiveInHierarchy());
    b->SetActive(true);
    EXPECT_TRUE(c->ActiveInHierarchy());
}

TEST_F(SceneNodeTest, FindsChildrenAndDescendantsByName) {
    SceneNode* root = SceneNode::Create("Root");
    SceneNode* mid = SceneNode::Create("Mid", root);
    SceneNode* leaf = SceneNode::Create("Leaf", mid);
    EXPECT_EQ(root->FindChild("Leaf"), nullptr);
    EXPECT_EQ(root->FindDescendant("Leaf"), leaf);
    EXPECT_EQ(engine.Find("Leaf"), leaf);
    EXPECT_EQ(leaf->Path(), "Root/Mid/Leaf");
}

TEST_F(SceneNodeTest, DestroyingAParentTakesItsSubtree) {
    SceneNode* a = SceneNode::Create("A");
    Ref<SceneNode> child(SceneNode::Create("B", a));
    a->Destroy();
    engine.Step(0.016f);
    EXPECT_FALSE(child);
    EXPECT_EQ(engine.RootCount(), 0);
}
}  // namespace
