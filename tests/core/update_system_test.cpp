/*
 * Checks the dispatcher that passes frame updates on to registered components. A client registers
 * itself when it is enabled and leaves when it is disabled, so Add needs no call to
 * RegisterUpdate. During engine.Step the dispatcher calls the listed clients, which append their
 * names to g_calls, and the tests compare that order and the two list counts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/update_system.h"
#include "platform/engine.h"

namespace {
std::vector<std::string> g_calls;

struct Client : RegisterSystem {
    std::string name;
    bool leaveDuringUpdate = false;
    void OnUpdate() override {
        g_calls.push_back(name);
        if (leaveDuringUpdate) {
            leaveDuringUpdate = false;
            UpdateSystem::Instance()->RemoveUpdate(this);
        }
    }
    void OnLateUpdate() override { g_calls.push_back(name + ".late"); }
};

struct UpdateSystemTest : ::testing::Test {
    Engine engine;
    UpdateSystem* dispatcher = nullptr;
    void SetUp() override {
        // The list is global and would otherwise carry calls over from the test before.
        g_calls.clear();
        // The dispatcher comes before any client, because a client registers during its own
        // AddComponent and needs a dispatcher to register with.
        dispatcher = SceneNode::Create("Updates")->AddComponent<UpdateSystem>();
    }
    Client* Add(const std::string& name) {
        auto* c = SceneNode::Create(name)->AddComponent<Client>();
        c->name = name;
        return c;
    }
};

TEST_F(UpdateSystemTest, RegisteredComponentsAreCalledInRegistrationOrderEveryFrame) {
    Add("A");
    Add("B");
    Add("C");
    engine.Step(0.016f);
    engine.Step(0.016f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A", "B", "C", "A", "B", "C"}));
    EXPECT_EQ(dispatcher->UpdateCount, 3);
}

TEST_F(UpdateSystemTest, RegisteringTwiceLeavesOneEntry) {
    Client* a = Add("A");
    dispatcher->RegisterUpdate(a);
    EXPECT_EQ(dispatcher->UpdateCount, 1);
    dispatcher->RemoveUpdate(a);
    dispatcher->RemoveUpdate(a);
    EXPECT_EQ(dispatcher->UpdateCount, 0);
}

TEST_F(UpdateSystemTest, AComponentThatLeavesDuringThePassSkipsTheNextOneForThatFrame) {
    Add("A");
    Add("B")->leaveDuringUpdate = true;
    Add("C");
    engine.Step(0.016f);
    // B removes itself at index 1, C moves down from index 2 to 1, and the pass goes on at index
    // 2, which is now past the end.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A", "B"}));
    g_calls.clear();
    engine.Step(0.016f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A", "C"}));
}

TEST_F(UpdateSystemTest, FlagsChooseTheLists) {
    Client* none = Add("None");
    // The flags take effect when a component is enabled, and Add has already enabled it, so it is
    // switched off, changed and switched on again.
    none->SetEnabled(false);
    none->IsRegisterUpdateSystem = false;
    none->SetEnabled(true);
    Client* late = Add("Late");
    late->SetEnabled(false);
    late->IsReigisterLateUpdateSystem = true;
    late->SetEnabled(true);
    // The one entry is Late, which keeps its update registration and joins the late list as well;
    // None is in neither.
    EXPECT_EQ(dispatcher->UpdateCount, 1);
    EXPECT_EQ(dispatcher->LatedCount, 1);
    engine.Step(0.016f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Late", "Late.late"}));
}

TEST_F(UpdateSystemTest, DisablingUnregistersAndDisablingWithoutADispatcherDoesNothing) {
    Client* a = Add("A");
    a->SetEnabled(false);
    EXPECT_EQ(dispatcher->UpdateCount, 0);
    a->SetEnabled(true);
    dispatcher->Node()->Destroy();
    engine.Step(0.016f);
    ASSERT_EQ(UpdateSystem::Instance(), nullptr);
    a->SetEnabled(false);  // no dispatcher: nothing to remove from, and no crash
    EXPECT_FALSE(a->IsActiveAndEnabled());
}
}  // namespace
