// Several engines in one process: Engine::Get() and Exists() in every order of creation and
// destruction, nodes that keep to the engine they were made in, and the one object
// registry behind every engine's handles.

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine.h"
#include "platform/object.h"
#include "platform/scene_component.h"
#include "platform/scene_node.h"

namespace {

TEST(EngineWorlds, GetIsTheNewestLiveEngineWhicheverIsDestroyedFirst) {
    struct Case {
        const char* name;
        bool firstGoesFirst;
    };
    for (const Case c : {Case{"first created, first destroyed", true}, Case{"last created, first destroyed", false}}) {
        ASSERT_FALSE(Engine::Exists()) << c.name;
        auto first = std::make_unique<Engine>();
        auto second = std::make_unique<Engine>();
        EXPECT_EQ(&Engine::Get(), second.get()) << c.name;
        Engine* survivor = c.firstGoesFirst ? second.get() : first.get();
        (c.firstGoesFirst ? first : second).reset();
        ASSERT_TRUE(Engine::Exists()) << c.name;
        EXPECT_EQ(&Engine::Get(), survivor) << c.name;
        (c.firstGoesFirst ? second : first).reset();
        EXPECT_FALSE(Engine::Exists()) << c.name << ": no engine is left, none may be pointed at";
    }
}

TEST(EngineWorlds, AMiddleEngineLeavingKeepsTheOthersLinked) {
    auto a = std::make_unique<Engine>();
    auto b = std::make_unique<Engine>();
    auto c = std::make_unique<Engine>();
    b.reset();
    EXPECT_EQ(&Engine::Get(), c.get());
    c.reset();
    EXPECT_EQ(&Engine::Get(), a.get());
    a.reset();
    EXPECT_FALSE(Engine::Exists());
}

TEST(EngineWorlds, NodesAndComponentsKeepTheEngineTheyWereMadeIn) {
    Engine older;
    SceneNode* root = SceneNode::Create(older, "old root");
    SceneNode* child = SceneNode::Create("child", root);
    SceneComponent* component = child->AddComponent<SceneComponent>();
    Engine newer;  // Engine::Get() is this one now
    SceneNode* newRoot = SceneNode::Create("new root");
    EXPECT_EQ(&root->GetEngine(), &older);
    EXPECT_EQ(&child->GetEngine(), &older);
    EXPECT_EQ(&component->GetEngine(), &older);
    EXPECT_EQ(&newRoot->GetEngine(), &newer);
    EXPECT_EQ(older.RootCount(), 1);
    EXPECT_EQ(newer.RootCount(), 1);

    // Work a component starts runs in its own engine's frame.
    int calls = 0;
    component->Invoke("tick", 0.0f, [&] { ++calls; });
    newer.Step(0.1f);
    EXPECT_EQ(calls, 0);
    older.Step(0.1f);
    EXPECT_EQ(calls, 1);

    // A node cannot be moved into another engine's tree.
    child->SetParent(newRoot);
    EXPECT_EQ(child->Parent(), root);
    EXPECT_EQ(newRoot->ChildCount(), 0);
}

TEST(EngineWorlds, HandlesStaySoundAcrossEnginesSharingTheRegistry) {
    const size_t liveBefore = ObjectRegistry::LiveCount();
    Ref<SceneNode> gone;
    Ref<SceneNode> kept;
    auto first = std::make_unique<Engine>();
    {
        Engine second;
        gone = SceneNode::Create(second, "in the second");
        kept = SceneNode::Create(*first, "in the first");
    }
    // The second engine took its objects with it; the first one's stay.
    EXPECT_FALSE(gone);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->name, "in the first");
    // A new object may reuse the freed slot; the stale handle must not see it.
    SceneNode* reuse = SceneNode::Create(*first, "reuse");
    EXPECT_FALSE(gone);
    EXPECT_TRUE(Ref<SceneNode>(reuse));
    first.reset();
    EXPECT_FALSE(kept);
    EXPECT_EQ(ObjectRegistry::LiveCount(), liveBefore);
}

}  // namespace
