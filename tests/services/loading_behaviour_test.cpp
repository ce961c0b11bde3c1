// The loading screen: the start-up load with its fade-in, progress bar and fade-out, and
// the restart's load without the screen.

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene_loader.h"
#include "platform/scene_node.h"
#include "platform/ui/fade_group.h"
#include "platform/ui/image_view.h"
#include "platform/ui/text_view.h"
#include "services/game_init.h"
#include "services/loading_behaviour.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Builds a loading screen by hand in a bare engine, with a scene that only counts how often it is
// built. The tests step frames of fixed length and read the screen's alpha, the bar and that
// count, so durations can be checked in frames.
class LoadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.Scenes().Register("PlayingScreen", [this] {
            ++built;
            SceneNode::Create("GameScene");
        });
        // Nodes created without a parent need to know their engine, and the scope names it for as
        // long as it lives.
        Engine::BuildScope scope(engine);
        screen = SceneNode::Create("LoadingScreen");
        screen->renderSpace = RenderSpace::Screen;
        group = screen->AddComponent<FadeGroup>();
        group->SetAlpha(0.0f);
        bar = SceneNode::Create("Bar", screen)->AddComponent<ImageView>();
        info = SceneNode::Create("Info", screen)->AddComponent<TextView>();
        // Leftover text, so a load with an empty message can be seen to clear it.
        info->SetText("old message");
        loading = screen->AddComponent<LoadingBehaviour>();
        // Keeps the screen when the scene is replaced. Without it the fade-out over the new scene
        // would have nothing left to run on.
        loading->IsPersistence = true;
        loading->canvasGroup = group;
        loading->UILoadingProcess = bar;
        loading->UILoadingInformation = info;
    }

    // Steps frames until the loading screen is inactive again; the highest alpha seen.
    float RunLoad(float maxSeconds = 5.0f) {
        float highest = group->GetAlpha();
        // The limit of about 300 frames for 5 seconds ends the loop even if the screen never
        // closes, so callers that care check ActiveSelf afterwards. With the screen already
        // inactive no frame is stepped and the current alpha is returned.
        for (int i = 0; i < static_cast<int>(maxSeconds / kFrame) && screen->ActiveSelf(); ++i) {
            engine.Step(kFrame);
            highest = std::max(highest, group->GetAlpha());
        }
        return highest;
    }

    // Declared before the engine, so it is made first and destroyed last, and the quieter log
    // level covers the engine's whole life.
    Log::PrintLevelScope quiet{LogLevel::Error};
    Engine engine;
    int built = 0;
    SceneNode* screen = nullptr;
    FadeGroup* group = nullptr;
    ImageView* bar = nullptr;
    TextView* info = nullptr;
    LoadingBehaviour* loading = nullptr;
};

TEST_F(LoadingTest, StartUpFadesInLoadsWithTheBarAndFadesOutOverTheNewScene) {
    SceneNode* startUp = nullptr;
    {
        Engine::BuildScope scope(engine);
        startUp = SceneNode::Create("StartUp");
        startUp->AddComponent<GameInit>();
    }
    engine.Step(kFrame);  // GameInit's first frame
    ASSERT_TRUE(screen->ActiveSelf());
    EXPECT_EQ(info->GetText(), "");

    // The fade-in takes about one second, and the load waits for it.
    float lastAlpha = group->GetAlpha();
    int framesToOpaque = 0;
    // The cap of 200 frames, over 3 seconds, turns a fade that never ends into a failed check
    // below instead of an endless loop.
    while (group->GetAlpha() < 1.0f && framesToOpaque < 200) {
        engine.Step(kFrame);
        EXPECT_GE(group->GetAlpha(), lastAlpha);
        lastAlpha = group->GetAlpha();
        ++framesToOpaque;
    }
    EXPECT_NEAR(framesToOpaque * kFrame, 1.0f, 3 * kFrame);
    // Nothing may be built while the old scene can still be seen through the screen.
    EXPECT_EQ(built, 0);

    // The bar follows the load's progress and never goes back.
    float lastFill = bar->fillAmount;
    // Ends in the frame the scene is built, or after 10 seconds of engine time, when the next
    // assertion fails.
    while (built == 0 && engine.Time().time < 10) {
        engine.Step(kFrame);
        EXPECT_GE(bar->fillAmount, lastFill);
        lastFill = bar->fillAmount;
    }
    ASSERT_EQ(built, 1);
    EXPECT_EQ(engine.Scenes().ActiveScene(), "PlayingScreen");
    // The old start-up scene went, the kept loading screen stayed, opaque over the new scene.
    engine.Step(kFrame);
    EXPECT_EQ(engine.Find("StartUp"), nullptr);
    EXPECT_NE(engine.Find("GameScene"), nullptr);
    EXPECT_TRUE(screen->ActiveSelf());
    EXPECT_FLOAT_EQ(bar->fillAmount, 1.0f);
    // The fade-out may already have begun: one frame of a steady half-second fade takes off 1/30,
    // leaving about 0.97.
    EXPECT_GT(group->GetAlpha(), 0.9f);

    // The fade-out takes about half a second.
    int framesToHidden = 0;
    while (screen->ActiveSelf() && framesToHidden < 200) {
        engine.Step(kFrame);
        ++framesToHidden;
    }
    // Half a second is 30 frames, with three to spare either way.
    EXPECT_NEAR(framesToHidden * kFrame, 0.5f, 3 * kFrame);
    EXPECT_FALSE(screen->ActiveSelf());
    EXPECT_FLOAT_EQ(group->GetAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(bar->fillAmount, 1.0f);
    EXPECT_EQ(LoadingBehaviour::Instance(), loading);
}

TEST_F(LoadingTest, LoadWithoutTheScreenReplacesTheSceneAtOnceAndNeverShowsIt) {
    loading->ShowLoading("PlayingScreen", false, false, "");
    EXPECT_EQ(built, 1) << "the scene is replaced within the call";
    EXPECT_FALSE(screen->ActiveSelf());
    EXPECT_FLOAT_EQ(group->GetAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(RunLoad(1.0f), 0.0f);
    // RunLoad steps nothing while the screen is inactive, so this frame is the one in which a fade
    // left running would show.
    engine.Step(kFrame);
    EXPECT_FLOAT_EQ(group->GetAlpha(), 0.0f);
    EXPECT_EQ(built, 1);
}

TEST_F(LoadingTest, OnStartLoadingRunsOnceBeforeTheLoadAndIsThenCleared) {
    int runs = 0;
    // Stays -1 if the callback never runs, which cannot be mistaken for a count of 0.
    int builtWhenRun = -1;
    loading->OnStartLoading = [&] {
        ++runs;
        builtWhenRun = built;
    };
    loading->ShowLoading("PlayingScreen", false, false, "");
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(builtWhenRun, 0) << "the callback runs while the old scene is still there";
    EXPECT_FALSE(static_cast<bool>(loading->OnStartLoading));

    // The second load builds the scene again but finds no callback, so runs stays at 1 while built
    // goes to 2.
    loading->ShowLoading("PlayingScreen", false, false, "");
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(built, 2);
}

TEST_F(LoadingTest, OnStartLoadingOfAStartUpLoadRunsOnceWhenTheScreenIsOpaque) {
    int runs = 0;
    // Outside the range of alpha, so a callback that never ran fails the check for 1.
    float alphaWhenRun = -1;
    loading->OnStartLoading = [&] {
        ++runs;
        alphaWhenRun = group->GetAlpha();
    };
    loading->ShowLoading("PlayingScreen", true, true, "Loading");
    EXPECT_EQ(info->GetText(), "Loading");
    RunLoad();
    EXPECT_EQ(runs, 1);
    EXPECT_FLOAT_EQ(alphaWhenRun, 1.0f);
    EXPECT_EQ(built, 1);
}

TEST_F(LoadingTest, EachLoadStartsFromAnEmptyBarAndATransparentScreen) {
    loading->ShowLoading("PlayingScreen", true, true, "");
    RunLoad();
    ASSERT_FLOAT_EQ(bar->fillAmount, 1.0f);
    // Together with the full bar, this leaves the screen as an interrupted load might, and the
    // next load has to reset both.
    group->SetAlpha(0.7f);
    loading->ShowLoading("PlayingScreen", true, true, "again");
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.0f);
    EXPECT_LT(group->GetAlpha(), 0.1f);
    EXPECT_EQ(info->GetText(), "again");
}

TEST_F(LoadingTest, UnknownSceneLeavesTheScreenClosedInsteadOfWaitingForever) {
    const struct {
        bool isFade, isUseSplashScreen;
    } cases[] = {{true, true}, {false, false}};
    // Covers the load with the screen and the one without it. Both use the same object, so the
    // second also starts from whatever the first failure left behind.
    for (const auto& c : cases) {
        loading->ShowLoading("NoSuchScene", c.isFade, c.isUseSplashScreen, "");
        RunLoad();
        EXPECT_FALSE(screen->ActiveSelf()) << c.isUseSplashScreen;
        EXPECT_FLOAT_EQ(group->GetAlpha(), 0.0f) << c.isUseSplashScreen;
    }
    EXPECT_EQ(built, 0);
}

TEST_F(LoadingTest, GameInitWithoutALoadingScreenDoesNothing) {
    screen->Destroy();
    // The destroyed screen is gone after this frame, and Instance has to be null before GameInit
    // looks for it.
    engine.Step(kFrame);
    ASSERT_EQ(LoadingBehaviour::Instance(), nullptr);
    {
        Engine::BuildScope scope(engine);
        SceneNode::Create("StartUp")->AddComponent<GameInit>();
    }
    // Two seconds, well past the one-second fade after which a load would normally begin.
    for (int i = 0; i < 120; ++i) engine.Step(kFrame);
    EXPECT_EQ(built, 0);
}

}  // namespace
