/*
 * Loads scenes by name through a real Engine and looks at the roots left afterwards. The fixture
 * registers a builder under "Game"; a test asks for that scene, steps the engine, then searches
 * the roots and reads a static count of Awake calls. That count shows how many copies of the scene
 * were really built.
 */
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene_loader.h"
#include "platform/scene_node.h"

namespace {
struct Marker : SceneComponent {
    // Static, so it carries over between tests in one process; SetUp has to zero it for the
    // expected counts of 1 and 2 to hold.
    static inline int awakened = 0;
    void Awake() override { ++awakened; }
};

struct SceneLoaderTest : ::testing::Test {
    Engine engine;
    void SetUp() override {
        Marker::awakened = 0;
        engine.Scenes().Register("Game", [] {
            SceneNode::Create("Board")->AddComponent<Marker>();
            SceneNode::Create("Hud");
        });
    }
};

TEST_F(SceneLoaderTest, LoadingReplacesEveryRootThatIsNotKept) {
    SceneNode* kept = SceneNode::Create("Loader");
    kept->KeepAcrossScenes();
    // A Ref tests false once its node is destroyed, so it can still be asked after the step.
    Ref<SceneNode> old(SceneNode::Create("OldScene"));
    ASSERT_TRUE(engine.Scenes().LoadScene("Game"));
    engine.Step(0.016f);
    EXPECT_FALSE(old);
    EXPECT_TRUE(Ref<SceneNode>(kept));
    EXPECT_NE(engine.FindRoot("Board"), nullptr);
    EXPECT_EQ(Marker::awakened, 1);
    EXPECT_EQ(engine.Scenes().ActiveScene(), "Game");
}

TEST_F(SceneLoaderTest, ReloadingBuildsAFreshCopy) {
    engine.Scenes().LoadScene("Game");
    engine.Step(0.016f);
    Ref<SceneNode> first(engine.FindRoot("Board"));
    engine.Scenes().LoadScene("Game");
    engine.Step(0.016f);
    EXPECT_FALSE(first);
    EXPECT_NE(engine.FindRoot("Board"), nullptr);
    EXPECT_EQ(Marker::awakened, 2);
}

TEST_F(SceneLoaderTest, AsyncLoadReportsRisingProgressThenBuildsTheScene) {
    auto load = engine.Scenes().LoadSceneAsync("Game", 4);
    ASSERT_TRUE(load);
    float last = -1;
    int frames = 0;
    // The limit of 10 frames ends the test even if the load never finishes.
    while (!load->isDone && frames < 10) {
        EXPECT_EQ(engine.FindRoot("Board"), nullptr);
        engine.Step(0.016f);
        EXPECT_GE(load->progress, last);
        last = load->progress;
        ++frames;
    }
    EXPECT_TRUE(load->isDone);
    EXPECT_EQ(frames, 4);
    EXPECT_FLOAT_EQ(load->progress, 1.0f);
    EXPECT_NE(engine.FindRoot("Board"), nullptr);
}

TEST_F(SceneLoaderTest, AnUnknownSceneIsRefusedWithAWarning) {
    Log::Capture log;
    EXPECT_FALSE(engine.Scenes().LoadScene("Nowhere"));
    EXPECT_EQ(engine.Scenes().LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Nowhere"));
}
}  // namespace
