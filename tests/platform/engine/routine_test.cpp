/*
 * Checks coroutines that a component starts and the engine steps. StartRoutine runs a routine to
 * its first wait at once; later engine.Step calls resume it when that wait is over, until it ends,
 * fails, is killed or loses its owner. Owner's routines write into a journal that the tests read
 * between steps. NextDueIn tells how long the routines let the loop rest: negative for no limit, 0
 * for the next frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene_node.h"

namespace {
constexpr float kFrame = 0.1f;  // round numbers make the waits easy to read

// Writes into a journal that outlives it, so a test can read it after the owner is gone.
class Owner : public SceneComponent {
public:
    explicit Owner(std::vector<std::string>& journal) : steps(journal) {}
    std::vector<std::string>& steps;

    TimedRoutine Waits() {
        steps.push_back("begin");
        co_await WaitSeconds(0.25f);
        steps.push_back("after 0.25 s");
        co_await WaitFrame();
        steps.push_back("after a frame");
    }

    // Never ends by itself, so only a kill or the owner's end can stop it.
    TimedRoutine Forever() {
        for (;;) {
            steps.push_back("tick");
            co_await WaitFrame();
        }
    }

    // StartRoutine runs this up to its first wait, so *inner already holds a handle when that call
    // returns and the test can use it.
    TimedRoutine Outer(RoutineHandle* inner) {
        *inner = StartRoutine(Waits());
        co_await WaitUntil(*inner);
        steps.push_back("outer done");
    }

    // Polls a flag that only something else sets, as a wait for the player's choice does.
    TimedRoutine Polls(const bool& flag) {
        while (!flag) co_await WaitNextStep();
        steps.push_back("seen");
    }

    // The throw comes after a wait, so it happens inside engine.Step and not in the StartRoutine
    // call.
    TimedRoutine Fails() {
        steps.push_back("before");
        co_await WaitFrame();
        throw std::runtime_error("Can not play this game.");
    }
};

struct RoutineTest : ::testing::Test {
    // Members are built in this order and destroyed in reverse: the engine must exist before the
    // node is created, and the journal must outlive the engine, whose component refers to it.
    std::vector<std::string> journal;
    Engine engine;
    Owner* owner = SceneNode::Create("Owner")->AddComponent<Owner>(journal);
};

TEST_F(RoutineTest, FirstStepRunsInsideRunAndWaitsCountFrameTime) {
    RoutineHandle h = owner->StartRoutine(owner->Waits());
    EXPECT_EQ(owner->steps, std::vector<std::string>{"begin"});
    engine.Step(kFrame);
    engine.Step(kFrame);
    EXPECT_EQ(owner->steps.size(), 1u) << "0.2 s is not yet 0.25 s";
    // Three frames of 0.1 s make 0.3 s, the first total past 0.25 s. WaitFrame then holds the
    // routine for one more step.
    engine.Step(kFrame);
    EXPECT_EQ(owner->steps.back(), "after 0.25 s");
    EXPECT_TRUE(engine.Routines().IsRunning(h));
    engine.Step(kFrame);
    EXPECT_EQ(owner->steps.back(), "after a frame");
    EXPECT_FALSE(engine.Routines().IsRunning(h));
}

TEST_F(RoutineTest, KillStopsBeforeTheNextStep) {
    RoutineHandle h = owner->StartRoutine(owner->Forever());
    engine.Step(kFrame);
    engine.Routines().Kill(h);
    engine.Step(kFrame);
    engine.Step(kFrame);
    // One tick comes from StartRoutine and one from the first step; the two steps after the kill
    // add none.
    EXPECT_EQ(owner->steps.size(), 2u);
    EXPECT_FALSE(engine.Routines().IsRunning(h));
    engine.Routines().Kill(h);  // a second kill is harmless
}

TEST_F(RoutineTest, PauseAllFreezesStepsAndWaitsUntilResume) {
    owner->StartRoutine(owner->Waits());
    engine.Routines().PauseAll();
    for (int i = 0; i < 10; ++i) engine.Step(kFrame);
    EXPECT_EQ(owner->steps.size(), 1u);
    engine.Routines().ResumeAll();
    // The ten paused frames would have covered 1 s. The full 0.25 s is still left, so it again
    // takes three steps.
    engine.Step(kFrame);
    engine.Step(kFrame);
    EXPECT_EQ(owner->steps.size(), 1u) << "the wait did not count down while paused";
    engine.Step(kFrame);
    EXPECT_EQ(owner->steps.back(), "after 0.25 s");
}

TEST_F(RoutineTest, WaitUntilResumesWhenTheOtherRoutineIsDone) {
    RoutineHandle inner;
    owner->StartRoutine(owner->Outer(&inner));
    for (int i = 0; i < 3; ++i) engine.Step(kFrame);
    EXPECT_EQ(owner->steps.back(), "after 0.25 s");
    engine.Step(kFrame);  // inner finishes
    engine.Step(kFrame);  // outer sees it
    EXPECT_EQ(owner->steps.back(), "outer done");
}

TEST_F(RoutineTest, WaitUntilAKilledRoutineGoesOn) {
    RoutineHandle inner;
    owner->StartRoutine(owner->Outer(&inner));
    // A killed routine counts as finished for the one waiting on it; otherwise Outer would wait
    // forever.
    engine.Routines().Kill(inner);
    engine.Step(kFrame);
    EXPECT_EQ(owner->steps.back(), "outer done");
}

TEST_F(RoutineTest, RoutineDiesWithItsOwner) {
    RoutineHandle h = owner->StartRoutine(owner->Forever());
    engine.Step(kFrame);
    const size_t before = journal.size();
    owner->Node()->Destroy();
    engine.Step(kFrame);  // destroyed at the end of this frame; the routine no longer steps
    engine.Step(kFrame);
    // The owner has been deleted by now, so the entries are counted in the fixture's journal and
    // not through owner.
    EXPECT_EQ(journal.size(), before);
    EXPECT_FALSE(engine.Routines().IsRunning(h));
    engine.Step(kFrame);
}

TEST_F(RoutineTest, AnErrorInARoutineEndsItAndIsLogged) {
    Log::Capture log;
    RoutineHandle h = owner->StartRoutine(owner->Fails());
    engine.Step(kFrame);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Can not play this game."));
    EXPECT_FALSE(engine.Routines().IsRunning(h));
    engine.Step(kFrame);
}

TEST_F(RoutineTest, NextDueInTellsTheBackendHowLongItMaySleep) {
    owner->StartRoutine(owner->Waits());
    EXPECT_NEAR(engine.Routines().NextDueIn(), 0.25, 1e-6);
    engine.Step(kFrame);
    EXPECT_NEAR(engine.Routines().NextDueIn(), 0.15, 1e-6);
    // Together 0.1 s and 0.2 s pass 0.25 s, so the routine has moved on to its WaitFrame.
    engine.Step(0.2f);
    EXPECT_EQ(engine.Routines().NextDueIn(), 0) << "a routine that waits a frame needs the next frame";
}
TEST_F(RoutineTest, AWaitForTheNextStepPollsEveryFrameButAsksForNone) {
    // Polls keeps a reference to this local, so it must live through each step that reads it.
    bool chosen = false;
    owner->StartRoutine(owner->Polls(chosen));
    EXPECT_LT(engine.Routines().NextDueIn(), 0) << "a resting loop may sleep until input";
    engine.Step(kFrame);
    EXPECT_TRUE(journal.empty());
    chosen = true;  // what a tap would do in the input phase of the next frame
    engine.Step(kFrame);
    EXPECT_EQ(journal, std::vector<std::string>{"seen"}) << "seen in the first frame that runs";
}

TEST_F(RoutineTest, AWaitForARoutineIsDueWhenThatRoutineIsAndAtOnceWhenItEnds) {
    RoutineHandle inner;
    owner->StartRoutine(owner->Outer(&inner));
    EXPECT_NEAR(engine.Routines().NextDueIn(), 0.25, 1e-6) << "the inner routine's wait, not a frame";
    bool never = false;
    owner->StartRoutine(owner->Polls(never));
    EXPECT_NEAR(engine.Routines().NextDueIn(), 0.25, 1e-6);
    engine.Routines().Kill(inner);
    EXPECT_EQ(engine.Routines().NextDueIn(), 0) << "the outer routine goes on in the next frame";
    engine.Step(kFrame);
    EXPECT_EQ(journal.back(), "outer done");
    // Outer has ended and only the polling routine is left, which sets no limit.
    EXPECT_LT(engine.Routines().NextDueIn(), 0);
}
}  // namespace
