/*
 * Checks which object Manager::Instance() returns as instances are created, duplicated, destroyed
 * and carried across a scene load. Make builds each instance on its own node, and the tests
 * compare its pointer with what Instance() gives. Destruction waits for engine.Step, so a test
 * steps the engine before it expects an object to be gone.
 */
#include <gtest/gtest.h>

#include "core/singleton.h"
#include "platform/engine.h"
#include "platform/scene_loader.h"

namespace {
struct Manager : Singleton<Manager> {
    int ownCreationWork = 0;
    void Awake() override {
        Singleton<Manager>::Awake();
        ++ownCreationWork;
    }
};

Manager* Make(bool persistent) {
    // The open build holds Awake back until this scope ends at the return, so the IsPersistence
    // value set below is in place when Awake runs.
    Engine::BuildScope scope(Engine::Get());
    Manager* m = SceneNode::Create("Manager")->AddComponent<Manager>();
    m->IsPersistence = persistent;
    return m;
}

TEST(Singleton, AbsentBeforeAnyInstance) {
    Engine engine;
    EXPECT_EQ(Manager::Instance(), nullptr);
}

TEST(Singleton, TheLatestNonPersistentInstanceWins) {
    Engine engine;
    Manager* first = Make(false);
    Manager* second = Make(false);
    EXPECT_EQ(Manager::Instance(), second);
    EXPECT_TRUE(Ref<Manager>(first)) << "the earlier one stays alive";
}

TEST(Singleton, ASecondPersistentCopyIsDestroyedAndTheFirstStays) {
    Engine engine;
    Manager* first = Make(true);
    Manager* second = Make(true);
    // The step below frees the duplicate, so its end is read through a handle; the raw pointer may
    // be used only before that step.
    Ref<Manager> secondRef(second);
    EXPECT_EQ(Manager::Instance(), first);
    EXPECT_EQ(second->ownCreationWork, 1) << "the subclass's creation work runs in every case";
    engine.Step(0.016f);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(Manager::Instance(), first);
}

TEST(Singleton, DestroyingTheRegisteredInstanceMakesItAbsent) {
    Engine engine;
    Manager* m = Make(false);
    m->Node()->Destroy();
    engine.Step(0.016f);
    EXPECT_EQ(Manager::Instance(), nullptr);
}

TEST(Singleton, APersistentInstanceSurvivesASceneReplacement) {
    Engine engine;
    engine.Scenes().Register("Scene", [] { SceneNode::Create("Other"); });
    Manager* kept = Make(true);
    Manager* local = Make(false);
    (void)local;
    engine.Scenes().LoadScene("Scene");
    engine.Step(0.016f);
    EXPECT_TRUE(Ref<Manager>(kept));
    EXPECT_EQ(Manager::Instance(), nullptr) << "the non-persistent one registered last and went with its scene";
}
}  // namespace
