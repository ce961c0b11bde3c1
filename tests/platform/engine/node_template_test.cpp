/*
 * Checks that a template yields a separate subtree on each Instantiate. References set inside the
 * builder point into the copy they belong to, and they are set before the copy's components wake.
 * An empty template gives null.
 */
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/node_template.h"
#include "platform/scene_node.h"

namespace {
// A component that points at another node of its own subtree.
struct Pointer : SceneComponent {
    Ref<SceneNode> target;
    // The value -1 means Awake has not run; afterwards 1 or 0 tells whether target was already
    // set.
    int awakeSawTarget = -1;
    void Awake() override { awakeSawTarget = target ? 1 : 0; }
};

SceneNode* Build(SceneNode* parent) {
    SceneNode* root = SceneNode::Create("Item", parent);
    SceneNode* part = SceneNode::Create("Part", root);
    // The target is assigned after AddComponent, which outside a build would wake the component
    // first; the test relies on Instantiate holding Awake back until the builder is done.
    root->AddComponent<Pointer>()->target = part;
    return root;
}

TEST(NodeTemplate, CopiesAreWholeAndPointOnlyIntoThemselves) {
    Engine engine;
    NodeTemplate tmpl("Item", Build);
    SceneNode* a = tmpl.Instantiate();
    SceneNode* b = tmpl.Instantiate();
    ASSERT_TRUE(a && b);
    Pointer* pa = a->GetComponent<Pointer>();
    Pointer* pb = b->GetComponent<Pointer>();
    EXPECT_TRUE(pa->target->IsDescendantOf(a));
    EXPECT_TRUE(pb->target->IsDescendantOf(b));
    EXPECT_NE(pa->target.Get(), pb->target.Get());
    EXPECT_EQ(pa->awakeSawTarget, 1) << "fields set by the builder are there before Awake";
}

TEST(NodeTemplate, CopyUnderAParentAndEmptyTemplate) {
    Engine engine;
    SceneNode* parent = SceneNode::Create("Parent");
    NodeTemplate tmpl("Item", Build);
    SceneNode* copy = tmpl.Instantiate(parent);
    EXPECT_EQ(copy->Parent(), parent);
    EXPECT_EQ(NodeTemplate().Instantiate(parent), nullptr);
}
}  // namespace
