// Playing through the real scene's controls: the stock's button, the dialogs over the
// table, the theme and hand switches, the settings menu, the banner's restart.

#include <gtest/gtest.h>

#include "cards/card_behaviour.h"
#include "cards/data_system.h"
#include "content/assets/game_art.h"
#include "content/assets/palette.h"
#include "content/components/restart_gate.h"
#include "content/scenes/game_session.h"
#include "core/contains.h"
#include "platform/audio/audio.h"
#include "platform/preference_store.h"
#include "platform/scene_node.h"
#include "platform/ui/animation_controller.h"
#include "platform/ui/fade_group.h"
#include "platform/ui/image_view.h"
#include "platform/ui/mesh_view.h"
#include "platform/ui/text_view.h"
#include "platform/ui/toggle_view.h"
#include "play/game_manager.h"
#include "play/game_play.h"
#include "services/sound_systems.h"
#include "support/game/table_snapshot.h"
#include "table/hiden_cards_manager.h"
#include "table/playing_cards_manager.h"
#include "ui/dialog_system.h"
#include "ui/hud_system.h"

namespace {

using TableUiTest = GameSessionTest;

// Read afresh on each call, because the stock moves with the layout: the hand switch test relies
// on getting the new place after the switch.
Vec3 StockPosition() { return HidenCardsManager::Instance()->TransformCardsHidden->Position(); }

// The deal puts 1 + 2 + ... + 7 = 28 of the 52 cards on the piles, which leaves 24 in the stock.
// One tap leaves 23 there in Easy and 21 in Hard, and the turned cards are counted in
// cardUsingUnlock.
TEST_F(TableUiTest, TappingTheStockTurnsOneCardInEasyAndThreeInHard) {
    for (auto [mode, turned] : {std::pair{Enums::ModeGame::Easy, 1u}, std::pair{Enums::ModeGame::Hard, 3u}}) {
        GameSession s;
        ASSERT_TRUE(s.StartDealtGame(mode));
        s.TapWorld(StockPosition());
        s.Settle();
        EXPECT_EQ(HidenCardsManager::Instance()->cardUsingUnlock.size(), turned);
        EXPECT_EQ(HidenCardsManager::Instance()->cardsUsingLock.size(), 24u - turned);
    }
}

TEST_F(TableUiTest, StockButtonWorksInEveryLayout) {
    const std::pair<int, int> screens[] = {{1280, 800}, {720, 1280}};
    for (auto [w, h] : screens) {
        // Both hands on both screen shapes give four layouts, each in a session of its own with
        // the hand stored as a preference by the prepare hook.
        for (int right = 0; right < 2; ++right) {
            GameSession s({.width = w, .height = h, .prepare = [right](Engine& e) {
                               e.Preferences().SetInt("RightHanded", right);
                           }});
            ASSERT_TRUE(s.StartDealtGame());
            // The tap lands off the centre of the stock, so the button has to cover more than the
            // middle of the card in each layout.
            s.TapWorld(StockPosition() + Vec3(0.1f, -0.5f, 0));
            s.Settle();
            EXPECT_EQ(HidenCardsManager::Instance()->cardUsingUnlock.size(), 1u) << w << "x" << h << " right " << right;
        }
    }
}

TEST_F(TableUiTest, OpenDialogKeepsTapsOffTheTable) {
    GameSession s;
    ASSERT_TRUE(s.StartDealtGame());
    s.TapNamed("OptionsButton");
    s.Seconds(0.3f);
    ASSERT_NE(DialogSystem::Instance()->CurrentDialog.Get(), nullptr);
    // Taken with the dialog already open, so a difference later can only come from the two taps
    // below.
    const TableSnapshot before = TableSnapshot::Take();
    s.TapWorld(StockPosition());
    // The last card of this pile is its top one, the card a tap would reach if the dialog let it
    // through.
    s.TapWorld(PlayingCardsManager::Instance()->ArrayOfCards_A.back()->Node()->Position());
    s.Settle();
    EXPECT_TRUE(TableSnapshot::Take().SameTable(before));
    EXPECT_TRUE(GamePlay::Instance()->blur->enabled);
}

TEST_F(TableUiTest, DialogOpensWithItsMotionAndIsSwitchedOffAfterClosing) {
    GameSession s;
    ASSERT_TRUE(s.StartDealtGame());
    s.TapNamed("RestartButton");
    DialogYesNo* dialog = DialogSystem::Instance()->dialogYesNo.Get();
    ASSERT_NE(dialog, nullptr);
    auto* fade = dialog->Node()->GetComponent<FadeGroup>();
    SceneNode* window = dialog->Node()->FindChild("Window");
    // Two frames are enough for the motion to have begun but not to have ended, so alpha lies
    // strictly between 0 and 1 and the window is still below full size.
    s.Frames(2);
    EXPECT_GT(fade->GetAlpha(), 0.0f);
    EXPECT_LT(fade->GetAlpha(), 1.0f) << "fading in";
    EXPECT_LT(window->drawScale, 1.0f) << "growing";
    s.Seconds(0.3f);
    // The motion has to end on exactly 1, not near it, hence the plain equality for both alpha and
    // scale.
    EXPECT_EQ(fade->GetAlpha(), 1.0f);
    EXPECT_EQ(window->drawScale, 1.0f);
    // The texts of both themes' contents carry the request.
    for (const Ref<TextView>& t : dialog->UIMessage) EXPECT_EQ(t->text, "Do you want to restart the game.");
    for (const Ref<TextView>& t : dialog->UITitle) EXPECT_EQ(t->text, "Quorvane");

    // The search starts at this dialog's node, so a button of the same name in another dialog
    // cannot be hit.
    s.TapNode(dialog->Node()->FindDescendant("CloseButton"));
    // Checked with no wait after the tap: the node has to stay active while the close motion runs,
    // or the motion would not be seen.
    EXPECT_TRUE(dialog->Node()->ActiveSelf()) << "still closing";
    s.Seconds(0.3f);
    EXPECT_FALSE(dialog->Node()->ActiveSelf()) << "the close motion ends in OnCompletedHide";
    EXPECT_FALSE(GamePlay::Instance()->blur->enabled);
}

TEST_F(TableUiTest, OptionsToThemesSwitchesDialogsWithTheBlurKeptOn) {
    GameSession s;
    ASSERT_TRUE(s.StartDealtGame());
    s.TapNamed("OptionsButton");
    s.Seconds(0.3f);
    DialogOptions* options = DialogSystem::Instance()->dialogOptions.Get();
    s.TapNode(options->Node()->FindDescendant("ThemesButton"));
    s.Seconds(0.3f);
    EXPECT_EQ(DialogSystem::Instance()->CurrentDialog.Get(), DialogSystem::Instance()->dialogThemes.Get());
    // The options dialog must be switched off by now, yet the blur stays because another dialog
    // has taken its place over the table.
    EXPECT_FALSE(options->Node()->ActiveSelf());
    EXPECT_TRUE(GamePlay::Instance()->blur->enabled);
}

TEST_F(TableUiTest, ChoosingCandyInTheThemesDialogRestylesTheWholeTable) {
    GameSession s;
    ASSERT_TRUE(s.StartDealtGame());
    // Taken before the dialog opens, so the later comparison covers the whole way through opening,
    // choosing and closing.
    const TableSnapshot before = TableSnapshot::Take();
    s.TapNamed("ThemesButton");
    s.Seconds(0.3f);
    DialogThemes* themes = DialogSystem::Instance()->dialogThemes.Get();
    ASSERT_NE(themes, nullptr);
    s.TapNode(themes->Node()->FindDescendant("CandyTheme"));
    s.Seconds(0.4f);
    EXPECT_EQ(GamePlay::Instance()->GameThemes, Enums::Themes::Candy);
    // The choice is stored by name under "Style", the same key the next test sets to start in a
    // given theme.
    EXPECT_EQ(s.engine.Preferences().GetString("Style"), "Candy");
    EXPECT_FALSE(themes->Node()->ActiveSelf());
    EXPECT_TRUE(TableSnapshot::Take().SameTable(before)) << "no card moved";

    // Index 1 selects Candy's art, cards and palette here and in the checks below.
    const Sprite* candyBack = content::ArtSprite(content::BackSpriteName(1));
    // The stock's last card is face down and shows the theme's back, while the last card of the
    // first pile is face up and shows its own sprite. Both sides of a card are restyled this way.
    CardBehaviour* faceDown = HidenCardsManager::Instance()->cardsUsingLock.back();
    EXPECT_EQ(faceDown->cardUI.UICards->sprite, candyBack);
    CardBehaviour* faceUp = PlayingCardsManager::Instance()->ArrayOfCards_A.back();
    EXPECT_EQ(faceUp->cardUI.UICards->sprite, faceUp->GetDataCard()->CardSprite);
    // The card must now point at its own entry in Candy's set, not merely look alike. The set is
    // laid out type by type, 13 values each, both counted from 1: type 2 with value 13 sits at (2
    // - 1) * 13 + 13 - 1 = 25, and type 1 with value 1 at 0.
    EXPECT_EQ(
        faceUp->GetDataCard(),
        (*DataSystem::Instance()->GetCardsData(1))[static_cast<size_t>(
            (static_cast<int>(faceUp->GetDataCard()->cardType) - 1) * 13 + faceUp->GetDataCard()->GetCardValue() - 1)]);
    auto* background = GamePlay::Instance()->LandscapeLeftTransform->FindChild("Background")->GetComponent<MeshView>();
    EXPECT_EQ(background->material, content::ArtSprite(content::BackgroundSpriteName(false, 1)));
    EXPECT_EQ(s.Find("Score")->GetComponent<TextView>()->color, content::PaletteFor(1).text);
}

// The themes dialog marks the theme in use, whichever it is, and follows a change.
TEST_F(TableUiTest, ThemesDialogMarksTheThemeInUse) {
    for (const char* stored : {"Default", "Candy"}) {
        GameSession s({.prepare = [stored](Engine& e) { e.Preferences().SetString("Style", stored); }});
        ASSERT_TRUE(s.StartDealtGame());
        const bool candy = std::string(stored) == "Candy";
        // A mark that is not found counts as unmarked, and so does one below an inactive parent.
        // The dialog therefore has to be open when this is asked.
        auto marked = [&s](const char* tile) {
            SceneNode* mark = s.Find(std::string(tile) + "Mark");
            return mark && mark->ActiveInHierarchy();
        };
        s.TapNamed("ThemesButton");
        s.Seconds(0.4f);
        // Both tiles are checked each time, so two marks at once fail as surely as none.
        EXPECT_EQ(marked("DefaultTheme"), !candy) << stored;
        EXPECT_EQ(marked("CandyTheme"), candy) << stored;

        // Choose the other theme, open the dialog again: the mark has moved.
        s.TapNamed(candy ? "DefaultTheme" : "CandyTheme");
        // Choosing a tile also closes the dialog, and the wait lets that finish before
        // ThemesButton is tapped again.
        s.Seconds(0.5f);
        ASSERT_EQ(GamePlay::Instance()->GameThemes, candy ? Enums::Themes::Default : Enums::Themes::Candy);
        s.TapNamed("ThemesButton");
        s.Seconds(0.4f);
        EXPECT_EQ(marked("DefaultTheme"), candy) << stored;
        EXPECT_EQ(marked("CandyTheme"), !candy) << stored;
    }
}

TEST_F(TableUiTest, HandSwitchInTheOptionsLaysTheTableOutForTheOtherHand) {
    GameSession s;
    ASSERT_TRUE(s.StartDealtGame());
    s.TapNamed("OptionsButton");
    s.Seconds(0.3f);
    DialogOptions* options = DialogSystem::Instance()->dialogOptions.Get();
    // The next tap takes the first entry, so the list is checked to hold exactly one.
    ASSERT_EQ(options->Handle.size(), 1u);
    s.TapNode(options->Handle[0]->Node());
    s.Settle();
    EXPECT_EQ(s.engine.Preferences().GetInt("RightHanded"), 1);
    GamePlay* play = GamePlay::Instance();
    EXPECT_TRUE(play->LandscapeRightTransform->ActiveSelf());
    EXPECT_FALSE(play->LandscapeLeftTransform->ActiveSelf());
    // The stock now lies on the right, and its cards with it.
    EXPECT_GT(StockPosition().x, 0.0f);
    // Exact equality: once settled, the card lies on its target and is not still on its way there.
    EXPECT_EQ(HidenCardsManager::Instance()->cardsUsingLock.back()->Node()->Position().x,
              HidenCardsManager::Instance()->cardsUsingLock.back()->targetPositionCards.x);
    // The first card is checked as well as the last, so the stock has moved as a whole.
    EXPECT_GT(HidenCardsManager::Instance()->cardsUsingLock.front()->Node()->Position().x, 0.0f);
    // The piles keep their order: the one-card pile on the left, the seven-card pile on the right.
    PlayingCardsManager* tableau = PlayingCardsManager::Instance();
    // Lower than any real position, so the first pile passes the comparison and sets the mark for
    // the next.
    float lastX = -1e9f;
    for (int k = 0; k < 7; ++k) {
        const std::vector<CardBehaviour*>& pile = *tableau->Pile(static_cast<Enums::CardPlayingEnums>(k));
        // Nothing has been played, so pile k still holds the k + 1 cards it was dealt, from 1 up
        // to 7. The switch must not lose or move any between piles.
        ASSERT_EQ(pile.size(), static_cast<size_t>(k + 1));
        const float x = pile.back()->Node()->Position().x;
        EXPECT_GT(x, lastX) << "pile " << k + 1;
        lastX = x;
    }
}

TEST_F(TableUiTest, SettingsMenuSlidesUpAndAwayAndItsSwitchesWork) {
    GameSession s;
    ASSERT_TRUE(s.StartDealtGame());
    // The node is found although the menu is closed, so its being inactive can be checked before
    // the first tap.
    SceneNode* bar = s.Find("SettingsMenu");
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->ActiveSelf());
    s.TapNamed("MenuButton");
    s.Seconds(0.5f);
    EXPECT_TRUE(bar->ActiveSelf());
    // The menu slides along its local y, from 0 when closed to 200 when open. Both ends are
    // checked, the lower one after it has closed.
    EXPECT_NEAR(bar->LocalPosition().y, 200.0f, 0.01f);
    EXPECT_EQ(bar->GetComponent<FadeGroup>()->GetAlpha(), 1.0f);
    // The switches show the current state.
    auto* sound = bar->FindChild("SoundSwitch")->GetComponent<ToggleView>();
    EXPECT_TRUE(sound->IsOn());
    s.TapNode(sound->Node());
    // The setting flips within the tap itself, while the player's mute is looked at only after
    // some frames have run.
    EXPECT_FALSE(Contains::IsSoundOn);
    s.Seconds(0.5f);
    EXPECT_TRUE(SoundSystems::Instance()->SoundPlayer->Mute());

    // A tap beside the menu closes it.
    s.backend.Tap({s.engine.ScreenWidth() * 0.8f, s.engine.ScreenHeight() * 0.4f, 0});
    s.Seconds(0.5f);
    EXPECT_FALSE(bar->ActiveSelf());
    EXPECT_NEAR(bar->LocalPosition().y, 0.0f, 0.01f);
    // The animation's flag has to be cleared too, not only the node switched off.
    EXPECT_FALSE(s.Find("MenuSlot")->GetComponent<AnimationController>()->GetBool("IsAppear"));
}

TEST_F(TableUiTest, BannerRestartShowsItsWaitThenLightsUpInTheFrameItWorks) {
    GameSession s;
    ASSERT_TRUE(s.StartDealtGame());
    // Kept only to compare addresses: a restart puts another GamePlay in its place, so this
    // pointer must not be followed after the last tap.
    GamePlay* game = GamePlay::Instance();
    HudSystem::Instance()->EnableWin();
    // Noted before any frame runs, so the 4 seconds are measured from the call that shows the
    // banner.
    const double shownAt = s.engine.Time().time;
    s.Frames(1);
    SceneNode* again = s.Find("NewGameButton");
    ASSERT_TRUE(again->ActiveInHierarchy());
    auto* gate = again->GetComponent<content::RestartGate>();
    ASSERT_NE(gate, nullptr);
    SceneNode* waiting = gate->waitLook.Get();
    SceneNode* ready = gate->readyLook.Get();
    ImageView* line = gate->progress.Get();
    ASSERT_TRUE(waiting && ready && line);
    // The wait is shown at full strength: nothing above the button fades it.
    EXPECT_TRUE(waiting->ActiveInHierarchy());
    EXPECT_FALSE(ready->ActiveSelf());
    // Goes from the button up to the root, since a FadeGroup on any parent could dim the waiting
    // look. A node without one passes.
    for (SceneNode* n = again; n; n = n->Parent()) {
        auto* fade = n->GetComponent<FadeGroup>();
        EXPECT_TRUE(!fade || fade->GetAlpha() == 1.0f) << n->name;
    }
    s.Seconds(2.0f);
    // One frame and 2 seconds of the 4 have passed, so the line stands a little over one half,
    // well within the tolerance.
    EXPECT_NEAR(line->fillAmount, 0.5f, 0.03f) << "the line fills as the wait runs out";
    // A tap during the wait must neither restart the game nor switch the button to its ready look.
    s.TapNode(again);
    EXPECT_EQ(GamePlay::Instance(), game) << "locked";
    EXPECT_FALSE(gate->ShowsReady());

    // About 2 seconds of the lock are left, so a limit of 3 is enough. Stopping in the very frame
    // the flag turns is what lets the look be checked for that same frame.
    ASSERT_TRUE(s.RunUntil([] { return HudSystem::Instance()->IsReadyRestart; }, 3));
    // The tolerance is one and a half frames at 60 per second, 0.025 seconds.
    EXPECT_NEAR(s.engine.Time().time - shownAt, 4.0, 1.5 / 60) << "the lock keeps its 4 seconds";
    EXPECT_TRUE(gate->ShowsReady()) << "the look turns in the frame the restart is allowed";
    EXPECT_TRUE(ready->ActiveInHierarchy());
    EXPECT_FALSE(waiting->ActiveSelf());
    s.Seconds(0.5f);
    EXPECT_EQ(again->drawScale, 1.0f) << "the pop has ended";
    s.TapNode(again);
    s.Frames(1);
    EXPECT_NE(GamePlay::Instance(), game);
    // The new game starts at the choice of mode, not with cards already dealt.
    EXPECT_EQ(s.State(), Enums::StateGame::Waiting);
}

TEST_F(TableUiTest, SoundfulRunSynthesisesEveryClipAndPlaysThem) {
    GameSession s({.silent = false});
    // Stops before a mode is chosen, because the start music is checked first and the tap on
    // EasyButton below is itself part of the test.
    ASSERT_TRUE(s.ReachWaiting());
    SoundSystems* sound = SoundSystems::Instance();
    for (auto index : {Enums::SoundIndex::Draw, Enums::SoundIndex::Press}) {
        ASSERT_TRUE(sound->soundLibrary.count(index));
        EXPECT_GT(sound->soundLibrary[index]->samples.size(), 0u);
    }
    EXPECT_EQ(sound->musicLibrary.size(), 6u);
    // Each track must hold more than a second of sound, and the index is printed to tell which one
    // does not.
    for (auto& [index, clip] : sound->musicLibrary) EXPECT_GT(clip->Seconds(), 1.0f) << static_cast<int>(index);
    s.Seconds(0.5f);
    EXPECT_EQ(sound->MusicPlayer->clip, sound->musicLibrary[Enums::MusicIndex::StartMusic]);
    EXPECT_TRUE(sound->MusicPlayer->IsPlaying());
    AudioRecorder& audio = *s.audio;
    // Counted beforehand so that only the tap's own press is measured, whatever was played on the
    // way here.
    const int presses = audio.OneShotCount("Press");
    s.TapNamed("EasyButton");
    EXPECT_EQ(audio.OneShotCount("Press"), presses + 1);
    ASSERT_TRUE(s.RunUntil([&] { return s.State() == Enums::StateGame::Playing; }, 10));
    // One draw sound for each card dealt to the seven piles: 1 + 2 + ... + 7 = 28.
    EXPECT_EQ(audio.OneShotCount("Draw"), 28);
}

}  // namespace
