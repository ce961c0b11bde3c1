/*
 * Checks when components receive Awake, OnEnable, Start, the frame calls, OnDisable and OnDestroy.
 * Recorders write each call into a Journal, and the tests drive them by building nodes, switching
 * them on and off and stepping the engine. On an active node Awake and OnEnable come at once or
 * when the build closes, Start waits for the next step, and a requested destruction waits for the
 * end of a step.
 */
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/engine/lifecycle_recorder.h"

namespace {
using Lines = std::vector<std::string>;

TEST(Lifecycle, BuildWakesEveryComponentBeforeEnablingAnyAndStartsThemNextFrame) {
    Journal j;  // outlives the engine, whose teardown still writes into it
    Engine engine;
    {
        // Closing the scope wakes the new components first and enables them afterwards, so an
        // OnEnable can rely on the Awake of the other components in the same build.
        Engine::BuildScope scope(engine);
        SceneNode* a = SceneNode::Create("A");
        a->AddComponent<Recorder>(j, "a");
        SceneNode* b = SceneNode::Create("B", a);
        b->AddComponent<Recorder>(j, "b");
        EXPECT_TRUE(j.lines.empty()) << "nothing wakes while the build is open";
    }
    EXPECT_EQ(j.lines, (Lines{"a.Awake", "b.Awake", "a.OnEnable", "b.OnEnable"}));
    engine.Step(1 / 60.0f);
    EXPECT_EQ(j.lines, (Lines{"a.Awake", "b.Awake", "a.OnEnable", "b.OnEnable", "a.Start", "b.Start"}));
    // A second step shows that Start is not repeated.
    engine.Step(1 / 60.0f);
    EXPECT_EQ(j.Count("a.Start"), 1);
}

TEST(Lifecycle, ComponentAddedOutsideABuildWakesAtOnce) {
    Journal j;  // outlives the engine, whose teardown still writes into it
    Engine engine;
    SceneNode* n = SceneNode::Create("N");
    n->AddComponent<Recorder>(j, "c");
    EXPECT_EQ(j.lines, (Lines{"c.Awake", "c.OnEnable"}));
}

TEST(Lifecycle, InactiveNodeDefersAwakeUntilActivated) {
    Journal j;  // outlives the engine, whose teardown still writes into it
    Engine engine;
    SceneNode* n = SceneNode::Create("N");
    // Switched off before the component is added; otherwise Awake would run inside AddComponent.
    n->SetActive(false);
    n->AddComponent<Recorder>(j, "c");
    engine.Step(0.016f);
    EXPECT_TRUE(j.lines.empty());
    n->SetActive(true);
    EXPECT_EQ(j.lines, (Lines{"c.Awake", "c.OnEnable"}));
    engine.Step(0.016f);
    EXPECT_EQ(j.lines.back(), "c.Start");
}

TEST(Lifecycle, DeactivatingAParentDisablesTheSubtreeAndReactivatingEnablesItWithoutASecondStart) {
    Journal j;  // outlives the engine, whose teardown still writes into it
    Engine engine;
    SceneNode* parent = SceneNode::Create("P");
    SceneNode* child = SceneNode::Create("C", parent);
    child->AddComponent<Recorder>(j, "c");
    engine.Step(0.016f);
    // Only the parent is switched; the child's component follows because a node is active only
    // while its ancestors are.
    parent->SetActive(false);
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_EQ(j.lines.back(), "c.OnDisable");
    parent->SetActive(true);
    EXPECT_EQ(j.lines.back(), "c.OnEnable");
    engine.Step(0.016f);
    EXPECT_EQ(j.Count("c.Start"), 1);
    EXPECT_EQ(j.Count("c.Awake"), 1);
}

TEST(Lifecycle, DisabledComponentIsAwakeButNotEnabled) {
    Journal j;  // outlives the engine, whose teardown still writes into it
    Engine engine;
    Recorder* r = nullptr;
    {
        Engine::BuildScope scope(engine);
        r = SceneNode::Create("N")->AddComponent<Recorder>(j, "c");
        // Done while the build is open, so the component is already off when the scope closes: it
        // gets Awake, but neither OnEnable nor Start until it is switched on.
        r->SetEnabled(false);
    }
    engine.Step(0.016f);
    EXPECT_EQ(j.lines, (Lines{"c.Awake"}));
    EXPECT_FALSE(r->IsActiveAndEnabled());
    r->SetEnabled(true);
    engine.Step(0.016f);
    EXPECT_EQ(j.lines, (Lines{"c.Awake", "c.OnEnable", "c.Start"}));
}

TEST(Lifecycle, DestructionIsDeferredToTheEndOfTheFrameAndRunsDisableThenDestroy) {
    Journal j;  // outlives the engine, whose teardown still writes into it
    Engine engine;
    SceneNode* n = SceneNode::Create("N");
    n->AddComponent<Recorder>(j, "c");
    Ref<SceneNode> ref(n);
    engine.Step(0.016f);
    n->Destroy();
    EXPECT_TRUE(ref.Get()) << "still there until the frame ends";
    EXPECT_TRUE(n->IsPendingDestroy());
    // Get still returns a target that is waiting for destruction, while GetAlive already answers
    // null.
    EXPECT_EQ(ref.GetAlive(), nullptr);
    engine.Step(0.016f);
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(j.lines.back(), "c.OnDestroy");
    // OnDisable comes second to last, since a component that is still enabled is disabled before
    // it is destroyed.
    EXPECT_EQ(j.lines[j.lines.size() - 2], "c.OnDisable");
}

TEST(Lifecycle, FrameCallsReachOnlyComponentsThatAskAndOnlyWhileEnabled) {
    Journal j;  // outlives the engine, whose teardown still writes into it
    Engine engine;
    SceneNode* n = SceneNode::Create("N");
    auto* f = n->AddComponent<FrameRecorder>(j, "f");
    n->AddComponent<Recorder>(j, "plain");
    engine.Step(0.016f);
    EXPECT_EQ(j.Count("f.Update"), 1);
    EXPECT_EQ(j.Count("f.LateUpdate"), 1);
    f->SetEnabled(false);
    engine.Step(0.016f);
    // The count stays at 1 because the component was off for the second step.
    EXPECT_EQ(j.Count("f.Update"), 1);
}

TEST(Lifecycle, StartRunsBeforeTheFirstUpdate) {
    Journal j;  // outlives the engine, whose teardown still writes into it
    Engine engine;
    SceneNode::Create("N")->AddComponent<FrameRecorder>(j, "f");
    engine.Step(0.016f);
    // One step is enough for the whole list: Start and the first Update fall in the same frame.
    Lines expected{"f.Awake", "f.OnEnable", "f.Start", "f.Update", "f.LateUpdate"};
    EXPECT_EQ(j.lines, expected);
}

// A step that throws ends that step only: the engine logs it and the frame goes on.
class Thrower : public SceneComponent {
public:
    explicit Thrower(std::string m) : message(std::move(m)) {}
    std::string message;
    int starts = 0;
    void Start() override {
        // Counted before the throw, so the test can tell a Start that ran once from one that was
        // tried again.
        ++starts;
        throw std::runtime_error(message);
    }
};

TEST(Lifecycle, AnErrorThatEscapesAStepIsLoggedAndTheGameGoesOn) {
    for (const char* message : {"The game can not start!", "Can not play this game.", "Cards was not found the properties."}) {
        Log::Capture log;
        Journal j;
        Engine engine;
        auto* t = SceneNode::Create("T")->AddComponent<Thrower>(message);
        SceneNode::Create("Next")->AddComponent<FrameRecorder>(j, "next");
        engine.Step(0.016f);
        engine.Step(0.016f);
        EXPECT_TRUE(log.Contains(LogLevel::Error, message)) << message;
        // The failed Start counts as done: two steps were run and it was called once.
        EXPECT_EQ(t->starts, 1);
        EXPECT_EQ(j.Count("next.Start"), 1) << "the component after the failing one still starts";
        EXPECT_EQ(j.Count("next.Update"), 2) << "and the frames keep running";
    }
}

TEST(Lifecycle, EngineTeardownRunsDestroySteps) {
    Journal j;
    {
        Engine engine;
        SceneNode::Create("N")->AddComponent<Recorder>(j, "c");
    }
    // No Destroy was called; leaving the block destroys the engine, and that alone brings
    // OnDestroy.
    EXPECT_EQ(j.lines.back(), "c.OnDestroy");
}
}  // namespace
