// The real start-up: the start-up scene, the loading screen over the asynchronous load of
// "PlayingScreen", and the first game from the mode choice to play.

#include <gtest/gtest.h>

#include <vector>

#include "cards/pool_system.h"
#include "content/scenes/game_session.h"
#include "platform/scene_loader.h"
#include "platform/scene_node.h"
#include "platform/ui/fade_group.h"
#include "platform/ui/image_view.h"
#include "play/game_manager.h"
#include "play/game_play.h"
#include "services/loading_behaviour.h"
#include "support/game/table_invariants.h"
#include "support/game/table_snapshot.h"
#include "table/hiden_cards_manager.h"
#include "table/playing_cards_manager.h"

namespace {

using StartupTest = GameSessionTest;

// The three lists grow together, one entry per frame, so the same index in each of them speaks of
// the same moment.
struct LoadingTrace {
    std::vector<float> alpha;     // of the loading screen, each frame
    std::vector<float> fill;      // of its progress bar
    std::vector<bool> gameScene;  // whether the game scene was up in that frame
};

// Samples are taken after each frame, and the check for the end follows them, so the last entry
// holds the values with which the screen went inactive. The limit of 240 frames ends the trace if
// the screen never closes; the caller has to check that it did.
LoadingTrace TraceLoading(GameSession& s) {
    LoadingTrace trace;
    LoadingBehaviour* loading = LoadingBehaviour::Instance();
    for (int frame = 0; frame < 240; ++frame) {
        s.Frames(1);
        trace.alpha.push_back(loading->canvasGroup->GetAlpha());
        trace.fill.push_back(loading->UILoadingProcess->fillAmount);
        trace.gameScene.push_back(GamePlay::Instance() != nullptr);
        if (!loading->Node()->ActiveSelf()) break;
    }
    return trace;
}

TEST_F(StartupTest, OpensTheStartupSceneWithItsPersistentLoadingScreen) {
    GameSession s;
    // The scene and its roots are checked before any frame has run. The instance and the kept
    // flags are read only after the first one.
    EXPECT_EQ(s.engine.Scenes().ActiveScene(), "Startup");
    SceneNode* loading = s.engine.FindRoot("Loading");
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->renderSpace, RenderSpace::Screen);
    ASSERT_NE(s.engine.FindRoot("UpdateSystem"), nullptr);
    EXPECT_EQ(s.engine.Root(0)->name, "UpdateSystem") << "the dispatcher comes first";
    s.Frames(1);
    ASSERT_NE(LoadingBehaviour::Instance(), nullptr);
    EXPECT_TRUE(loading->IsKeptAcrossScenes());
    EXPECT_TRUE(s.engine.FindRoot("UpdateSystem")->IsKeptAcrossScenes());
    EXPECT_NE(LoadingBehaviour::Instance()->canvasGroup.Get(), nullptr);
    EXPECT_NE(LoadingBehaviour::Instance()->UILoadingProcess.Get(), nullptr);
    EXPECT_NE(LoadingBehaviour::Instance()->UILoadingInformation.Get(), nullptr);
}

TEST_F(StartupTest, LoadingScreenFadesInLoadsWithItsBarAndFadesOutOverTheGame) {
    GameSession s;
    const LoadingTrace t = TraceLoading(s);
    ASSERT_FALSE(t.alpha.empty());

    // Fade in: the alpha rises to 1 over about a second before the game scene exists.
    size_t opaque = 0;
    while (opaque < t.alpha.size() && t.alpha[opaque] < 1.0f) ++opaque;
    // If the screen never became opaque, the index would equal the size and the loops below would
    // read past the end.
    ASSERT_LT(opaque, t.alpha.size());
    // About one second is 60 frames at 60 per second; ten frames either way are allowed.
    EXPECT_GE(opaque, 50u);
    EXPECT_LE(opaque, 70u);
    // Equal neighbours are accepted, so a frame without a change passes, but a single step down
    // fails.
    for (size_t i = 1; i <= opaque; ++i) EXPECT_GE(t.alpha[i], t.alpha[i - 1]);
    // The first opaque frame is included: the game scene may not appear even there, but only
    // behind a screen that has already been opaque for a frame.
    for (size_t i = 0; i <= opaque; ++i) EXPECT_FALSE(t.gameScene[i]) << "frame " << i;

    // The bar shows progress between empty and full while the load runs.
    bool partial = false;
    // Both ends are excluded, so a bar that jumps from 0 straight to 1 does not count as progress.
    for (float f : t.fill) partial = partial || (f > 0.0f && f < 1.0f);
    EXPECT_TRUE(partial);

    // Fade out over the new scene, ending inactive, transparent and full.
    size_t firstGameFrame = 0;
    while (firstGameFrame < t.gameScene.size() && !t.gameScene[firstGameFrame]) ++firstGameFrame;
    ASSERT_LT(firstGameFrame, t.gameScene.size());
    EXPECT_GT(firstGameFrame, opaque);
    // One frame with an alpha strictly between 0 and 1 is enough. A screen that disappeared at
    // once, from 1 to inactive, would leave this false.
    bool fadedWhileGameShown = false;
    for (size_t i = firstGameFrame + 1; i < t.alpha.size(); ++i)
        fadedWhileGameShown = fadedWhileGameShown || (t.alpha[i] > 0.0f && t.alpha[i] < 1.0f);
    EXPECT_TRUE(fadedWhileGameShown);
    // This also shows that the trace ended because the screen closed and not because it ran into
    // its frame limit.
    LoadingBehaviour* loading = LoadingBehaviour::Instance();
    EXPECT_FALSE(loading->Node()->ActiveSelf());
    EXPECT_EQ(loading->canvasGroup->GetAlpha(), 0.0f);
    EXPECT_EQ(loading->UILoadingProcess->fillAmount, 1.0f);
    EXPECT_EQ(s.engine.Scenes().ActiveScene(), "PlayingScreen");
}

TEST_F(StartupTest, LoadingScreenIsDrawnAboveTheGameScene) {
    GameSession s;
    ASSERT_TRUE(s.RunUntil([] { return GamePlay::Instance() != nullptr; }));
    SceneNode* loading = s.engine.FindRoot("Loading");
    // Later roots are drawn over earlier ones, so the last live root in screen space is the
    // topmost. The -1 stands for none found and is ruled out before it could be used as an index.
    int last = -1;
    for (int i = 0; i < s.engine.RootCount(); ++i)
        if (s.engine.Root(i)->renderSpace == RenderSpace::Screen && !s.engine.Root(i)->IsPendingDestroy()) last = i;
    ASSERT_GE(last, 0);
    EXPECT_EQ(s.engine.Root(last), loading);
}

TEST_F(StartupTest, FirstGameWaitsForTheModeThenDealsAndPlays) {
    GameSession s;
    ASSERT_TRUE(s.ReachWaiting());
    GameManager* game = GameManager::Instance();
    EXPECT_EQ(game->ModeGame, Enums::ModeGame::None);
    // Before the deal the stock holds the whole deck; after it, the same list is down to 24.
    EXPECT_EQ(HidenCardsManager::Instance()->cardsUsingLock.size(), 52u);
    // Nothing is dealt while the game waits.
    s.Seconds(2);
    EXPECT_EQ(s.State(), Enums::StateGame::Waiting);
    EXPECT_TRUE(PlayingCardsManager::Instance()->ArrayOfCards_A.empty());

    s.TapNamed("EasyButton");
    // The mode is set by the tap itself, while the cards follow later, so the deal is awaited
    // separately below.
    EXPECT_EQ(game->ModeGame, Enums::ModeGame::Easy);
    // The deal runs while the state is still Waiting.
    ASSERT_TRUE(s.RunUntil([] { return !PlayingCardsManager::Instance()->ArrayOfCards_A.empty(); }, 3));
    EXPECT_EQ(s.State(), Enums::StateGame::Waiting);
    ASSERT_TRUE(s.RunUntil([&] { return s.State() == Enums::StateGame::Playing; }, 10));
    // Play can begin while cards are still on their way, so the table is left to come to rest
    // before it is recorded.
    s.Settle();

    const TableSnapshot snap = TableSnapshot::Take();
    for (int k = 0; k < 7; ++k) {
        const std::string& pile = snap.tableau[static_cast<size_t>(k)];
        // Spaces separate the cards of a pile, so three spaces make the four cards expected at k =
        // 3.
        EXPECT_EQ(std::count(pile.begin(), pile.end(), ' ') + 1, k + 1) << pile;
    }
    EXPECT_EQ(HidenCardsManager::Instance()->cardsUsingLock.size(), 24u);
    EXPECT_TRUE(CheckTableInvariants().empty());
}

TEST_F(StartupTest, ModePanelFadesAwayAndTheBlurGoesOffOnceAModeIsChosen) {
    GameSession s;
    ASSERT_TRUE(s.ReachWaiting());
    SceneNode* panel = s.Find("ModePanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->ActiveInHierarchy());
    ASSERT_NE(GamePlay::Instance()->blur.Get(), nullptr);
    EXPECT_TRUE(GamePlay::Instance()->blur->enabled) << "the table is blurred behind the choice";
    s.TapNamed("HardButton");
    EXPECT_EQ(GameManager::Instance()->ModeGame, Enums::ModeGame::Hard);
    // Long enough for the fade, yet shorter than the second that passes before the deal, so the
    // panel has to be gone before the first card moves.
    s.Seconds(0.6f);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_FALSE(GamePlay::Instance()->blur->enabled);
}

// The mode is written straight into the manager and no button is pressed. The panel must therefore
// follow the mode itself, and the deal must start from it too.
TEST_F(StartupTest, ModeChosenWithoutItsButtonsStillClosesThePanel) {
    GameSession s;
    ASSERT_TRUE(s.ReachWaiting());
    GameManager::Instance()->ModeGame = Enums::ModeGame::Easy;
    s.Seconds(0.6f);
    EXPECT_FALSE(s.Find("ModePanel")->ActiveSelf());
    EXPECT_TRUE(s.RunUntil([&] { return s.State() == Enums::StateGame::Playing; }, 10));
}

TEST_F(StartupTest, TableBehindTheModePanelTakesNoTap) {
    GameSession s;
    ASSERT_TRUE(s.ReachWaiting());
    // The size is remembered before the tap, which lands on the spot that turns the stock during
    // play. A tap that reached the table would change this count, and one taken as a choice would
    // change the mode.
    const size_t stock = HidenCardsManager::Instance()->cardsUsingLock.size();
    s.TapWorld(HidenCardsManager::Instance()->TransformCardsHidden->Position());
    EXPECT_EQ(GameManager::Instance()->ModeGame, Enums::ModeGame::None);
    EXPECT_EQ(HidenCardsManager::Instance()->cardsUsingLock.size(), stock);
}

}  // namespace
