// The buttons' commands: their guards, their press sound, the mode chosen once per game,
// the restart through the loader, and the generic show/hide/fade commands.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cards/card_behaviour.h"
#include "cards/pool_system.h"
#include "core/contains.h"
#include "platform/ad_service.h"
#include "platform/scene_loader.h"
#include "platform/scene_node.h"
#include "platform/ui/animation_controller.h"
#include "platform/ui/blur_effect.h"
#include "platform/ui/fade_group.h"
#include "play/game_manager.h"
#include "play/game_play.h"
#include "services/loading_behaviour.h"
#include "services/sound_systems.h"
#include "support/game/test_table.h"
#include "table/hiden_cards_manager.h"
#include "table/playing_cards_manager.h"
#include "ui/dialog_system.h"
#include "ui/touch_event_system.h"
#include "ui_test_support.h"

namespace {

// The commands that share one guard. Keeping them in a list lets a single loop send each of them
// through the same checks, in the command tests and in the mode tests.
enum class Command { Hint, Undo, Stock };
const Command kGuarded[] = {Command::Hint, Command::Undo, Command::Stock};

// Gives a failing expectation inside a loop the name of the button that broke it.
const char* Name(Command c) { return c == Command::Hint ? "hint" : c == Command::Undo ? "undo" : "stock"; }

void Press(TouchEventSystem& touch, Command c) {
    switch (c) {
        case Command::Hint: touch.TouchHintGame(); break;
        case Command::Undo: touch.TouchUndo(); break;
        case Command::Stock: touch.TouchShowHintCards(); break;
    }
}

// Starts from an arranged mid-game table, so no deal has to be played first. From the tests below,
// its first pile is "#5C TH", its waste is 9C and its stock ends in 8S. In these strings the top
// card is written last and # marks a face-down card.
class CommandTest : public ArrangedTableFixture {
protected:
    void SetUp() override {
        ArrangedTableFixture::SetUp();
        table->Arrange(MidGameLayout());
        touch = table->touch;
    }
    // The count is cumulative for the table, so a test either expects a running total or compares
    // with a value taken earlier.
    int Presses() const { return table->Audio().OneShotCount("Press"); }
    TouchEventSystem* touch = nullptr;
};

// A silent refusal means three things here: the same table, no hint shown and no added press
// sound. The first stock turn is made while playing, which gives a wrongly allowed undo something
// visible to take back.
TEST_F(CommandTest, HintUndoAndStockDoNothingSilentlyUnlessTheGameIsPlaying) {
    // An undo record to take back, had the undo been allowed.
    touch->TouchShowHintCards();
    table->Settle();
    const int pressesBefore = Presses();
    for (Enums::StateGame state : {Enums::StateGame::None, Enums::StateGame::Start, Enums::StateGame::Pause,
                                   Enums::StateGame::Waiting, Enums::StateGame::GameOver}) {
        table->gameManager->stateGame = state;
        for (Command c : kGuarded) {
            // Taken anew for each command, so a change is blamed on the command that made it and
            // not on the next ones in the loop.
            const TableSnapshot before = table->Snapshot();
            Press(*touch, c);
            // Waiting half a second lets a delayed or animated effect show up; a check straight
            // after the press could miss it.
            table->Seconds(0.5f);
            EXPECT_EQ(table->Snapshot(), before) << Name(c) << " in state " << static_cast<int>(state);
            EXPECT_FALSE(table->gamePlay->IsShowHint) << Name(c);
        }
    }
    EXPECT_EQ(Presses(), pressesBefore);
}

TEST_F(CommandTest, StockButtonPressesAndTurnsTheStock) {
    touch->TouchShowHintCards();
    EXPECT_EQ(Presses(), 1);
    table->Settle();
    // One card is turned per press: 8S leaves the top of the stock and lands on 9C, leaving the
    // two face-down diamonds.
    EXPECT_EQ(table->Snapshot().waste, "9C 8S");
    EXPECT_EQ(table->Snapshot().stock, "#3D #4D");
}

TEST_F(CommandTest, UndoButtonPressesDismissesTheHintAndTakesTheLastActionBack) {
    const TableSnapshot before = table->Snapshot();
    touch->TouchShowHintCards();
    table->Settle();
    touch->TouchHintGame();
    ASSERT_TRUE(table->gamePlay->IsShowHint);
    touch->TouchUndo();
    // Checked before time advances, so the hint has to be dismissed within the undo call itself.
    // The card's way back is given a second further down.
    EXPECT_FALSE(table->gamePlay->IsShowHint);
    table->Seconds(1.0f);
    EXPECT_TRUE(table->Snapshot().SameTable(before));
    // One press each for the stock, the hint and the undo.
    EXPECT_EQ(Presses(), 3);
}

TEST_F(CommandTest, HintButtonPressesAndShowsAHint) {
    touch->TouchHintGame();
    EXPECT_EQ(Presses(), 1);
    EXPECT_TRUE(table->gamePlay->IsShowHint);
}

// The tap sends 9C from the waste to the red ten on the first pile. If the stock turned while that
// flight was unfinished, two moves would overlap, so the command has to complete the flight first.
TEST_F(CommandTest, StockButtonLandsACardStillInFlightBeforeTurning) {
    CardBehaviour* nine = table->Card("9C");
    table->TapCard(nine);
    // Without a running tween the rest would pass for a card that had already landed, so the
    // flight is asserted first.
    ASSERT_TRUE(engine.Tweens().HasTweens(nine->Node()));
    touch->TouchShowHintCards();
    // No frame has run since the press, which shows that the landing happens inside the command:
    // the tween is gone and the card already stands at its target.
    EXPECT_FALSE(engine.Tweens().HasTweens(nine->Node()));
    EXPECT_EQ(nine->Node()->Position(), nine->targetPositionCards);
    table->Settle();
    const TableSnapshot after = table->Snapshot();
    // 9C now lies on TH, and the waste holds 8S alone because 9C had left it before the turn.
    EXPECT_EQ(after.tableau[0], "#5C TH 9C");
    EXPECT_EQ(after.waste, "8S");
}

TEST_F(CommandTest, HintButtonLandsACardStillInFlightSoTheHintNeverOffersAFaceDownCard) {
    // TC leaves #5C for JS: while it flies, 5C is a face-down top card.
    CardBehaviour* ten = table->Card("TH");
    table->DragCard(ten, table->tableau->GetLastPositionInHolder(Enums::CardPlayingEnums::holderFour));
    ASSERT_TRUE(engine.Tweens().HasTweens(ten->Node()));
    // The precondition that matters: 5C is exposed but still locked, because it is turned over by
    // the landing and not by the start of the drag.
    ASSERT_FALSE(table->Card("5C")->IsUnlocked());
    touch->TouchHintGame();
    EXPECT_TRUE(table->Card("5C")->IsUnlocked()) << "the landing turned the exposed card first";
    for (CardBehaviour* card : table->gamePlay->hintCards) EXPECT_TRUE(card->IsUnlocked());
}

TEST_F(CommandTest, SettingsMenuCommandsPressAndSetTheParameterOnlyWhenItDiffers) {
    auto* menu = SceneNode::Create("Menu")->AddComponent<AnimationController>();
    touch->TouchShowMenuSettings(menu);
    EXPECT_TRUE(menu->GetBool("IsAppear"));
    // The baseline is taken after the first show. The repeated show must leave it alone, the first
    // hide adds one and the repeated hide adds nothing, which gives changes + 1.
    const int changes = menu->ChangeCount();
    touch->TouchShowMenuSettings(menu);
    EXPECT_TRUE(menu->GetBool("IsAppear"));
    EXPECT_EQ(menu->ChangeCount(), changes);
    touch->TouchHideMenuSettings(menu);
    EXPECT_FALSE(menu->GetBool("IsAppear"));
    touch->TouchHideMenuSettings(menu);
    EXPECT_EQ(menu->ChangeCount(), changes + 1);
    // The sound does not depend on the parameter changing: two shows and two hides make four
    // presses. The null menus below add two more, so a missing menu is tolerated but still heard.
    EXPECT_EQ(Presses(), 4);

    touch->TouchShowMenuSettings(nullptr);
    touch->TouchHideMenuSettings(nullptr);
    EXPECT_EQ(Presses(), 6);
}

// The dialogs are built from templates, so these have to be handed over before the first command
// asks for one.
TEST_F(CommandTest, DialogCommandsOpenTheirDialogsAndOnlyTheOptionsButtonPresses) {
    ui_test::GiveTemplates(*table->dialogs);
    touch->TouchDialogOptions();
    EXPECT_EQ(table->dialogs->CurrentDialog.Get(), table->dialogs->dialogOptions.Get());
    // Two null pointers would also compare equal, so the line above proves an open dialog only
    // together with this one.
    EXPECT_NE(table->dialogs->CurrentDialog.Get(), nullptr);
    EXPECT_EQ(Presses(), 1);
    touch->DoShowDialogThemes();
    EXPECT_EQ(table->dialogs->CurrentDialog.Get(), table->dialogs->dialogThemes.Get());
    EXPECT_NE(table->dialogs->CurrentDialog.Get(), nullptr);
    EXPECT_EQ(Presses(), 1);
}

// A null node is accepted and ignored, and the press count stays at zero for all four calls.
TEST_F(CommandTest, NodeCommandsActivateAndDeactivateWithoutSound) {
    SceneNode* panel = SceneNode::Create("Panel");
    touch->DisableSceneNode(panel);
    EXPECT_FALSE(panel->ActiveSelf());
    touch->EnableSceneNode(panel);
    EXPECT_TRUE(panel->ActiveSelf());
    touch->EnableSceneNode(nullptr);
    touch->DisableSceneNode(nullptr);
    EXPECT_EQ(Presses(), 0);
}

// The fade is sampled twice. At 0.2 s the alpha is strictly between 0 and 1 while panel and blur
// are still on; at 0.45 s all three are off. Closing the panel at the start would hide the fade,
// so the order is part of the check.
TEST_F(CommandTest, FadeGroupCommandFadesThePanelOutThenClosesItAndTheBlur) {
    SceneNode* panel = SceneNode::Create("Panel");
    auto* group = panel->AddComponent<FadeGroup>();
    table->blur->SetBlurEnabled(true);
    touch->TouchDisableFadeGroup(group);
    table->Seconds(0.2f);
    EXPECT_GT(group->GetAlpha(), 0.0f);
    EXPECT_LT(group->GetAlpha(), 1.0f);
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_TRUE(table->blur->IsBlurEnabled());
    table->Seconds(0.25f);
    EXPECT_FLOAT_EQ(group->GetAlpha(), 0.0f);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_FALSE(table->blur->IsBlurEnabled());
    touch->TouchDisableFadeGroup(nullptr);
    EXPECT_EQ(Presses(), 0);
}

// Uses a bare engine with no table, so there is no GamePlay instance. The fade must not depend on
// one: the panel closes as usual and only the blur keeps its state.
TEST(FadeGroupCommandOutsideTheGameTest, PanelStillFadesAndClosesAndTheBlurIsLeftAlone) {
    Engine engine;
    TouchEventSystem* touch = nullptr;
    BlurEffect* blur = nullptr;
    FadeGroup* group = nullptr;
    {
        Engine::BuildScope scope(engine);
        touch = SceneNode::Create("Touch")->AddComponent<TouchEventSystem>();
        blur = SceneNode::Create("Blur")->AddComponent<BlurEffect>();
        group = SceneNode::Create("Panel")->AddComponent<FadeGroup>();
    }
    blur->SetBlurEnabled(true);
    ASSERT_EQ(GamePlay::Instance(), nullptr);
    touch->TouchDisableFadeGroup(group);
    // Thirty frames of 1/60 s make half a second, a little more than the 0.45 s in which the same
    // fade finishes in the test above.
    for (int i = 0; i < 30; ++i) engine.Step(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(group->GetAlpha(), 0.0f);
    EXPECT_FALSE(group->Node()->ActiveSelf());
    EXPECT_TRUE(blur->IsBlurEnabled());
}

// The mode buttons and the guards during the opening of a real game.
class ModeTest : public TableFixture {
protected:
    void SetUp() override {
        TableFixture::SetUp();
        touch = table->touch;
        // Stops where the opening waits for a mode, before a card is dealt, so each test chooses
        // the moment of its first press.
        ASSERT_TRUE(table->RunUntil([&] { return table->State() == Enums::StateGame::Waiting; }, 2));
    }
    int Presses() const { return table->Audio().OneShotCount("Press"); }
    int Ads() { return engine.Ads().requests; }
    // Adds up the sizes of the seven tableau piles. The cast relies on those piles having the enum
    // values 0 to 6.
    int Dealt() const {
        int n = 0;
        for (int k = 0; k < 7; ++k) n += static_cast<int>(table->tableau->Pile(static_cast<Enums::CardPlayingEnums>(k))->size());
        return n;
    }
    // No frame runs inside the loop, so a deal in progress cannot alter the counts. The turned
    // cards must stay empty and the sum of both stock lists must not change, which covers a card
    // being turned as well as one being lost.
    void ExpectGuardedCommandsSilent(const char* when) {
        for (Command c : kGuarded) {
            const size_t stock = table->stock->cardsUsingLock.size() + table->stock->cardUsingUnlock.size();
            const int presses = Presses();
            Press(*touch, c);
            EXPECT_EQ(Presses(), presses) << Name(c) << " " << when;
            EXPECT_FALSE(table->gamePlay->IsShowHint) << Name(c) << " " << when;
            EXPECT_TRUE(table->stock->cardUsingUnlock.empty()) << Name(c) << " " << when;
            EXPECT_EQ(table->stock->cardsUsingLock.size() + table->stock->cardUsingUnlock.size(), stock) << when;
        }
    }
    TouchEventSystem* touch = nullptr;
};

TEST_F(ModeTest, GuardedCommandsDoNothingBeforeAModeIsChosenOrDuringTheDeal) {
    ExpectGuardedCommandsSilent("before the mode");
    touch->TouchGameEasy();
    // Five cards on the piles catch the deal midway. The state is still Waiting then, the same as
    // before the choice, so one guard has to cover both moments.
    ASSERT_TRUE(table->RunUntil([&] { return Dealt() >= 5; }, 5));
    ASSERT_EQ(table->State(), Enums::StateGame::Waiting);
    ExpectGuardedCommandsSilent("during the deal");
}

TEST_F(ModeTest, ModeIsChosenOnceAndTheStartMusicStops) {
    // The music has to be heard first, or its silence after the choice would prove nothing.
    ASSERT_TRUE(table->RunUntil([&] { return table->sound->MusicPlayer->IsPlaying(); }, 1));
    touch->TouchGameHard();
    EXPECT_EQ(table->gameManager->ModeGame, Enums::ModeGame::Hard);
    EXPECT_EQ(Presses(), 1);
    EXPECT_EQ(Ads(), 1);
    table->Seconds(0.45f);
    EXPECT_FALSE(table->sound->MusicPlayer->IsPlaying()) << "the start music faded out and stopped";

    touch->TouchGameEasy();
    touch->TouchGameHard();
    EXPECT_EQ(table->gameManager->ModeGame, Enums::ModeGame::Hard);
    EXPECT_EQ(Presses(), 1);
    // One request from the accepted press plus two from the ignored ones. Later presses therefore
    // ask for the advertisement but neither sound nor change the mode, and the press made while
    // playing brings the total to four.
    EXPECT_EQ(Ads(), 3) << "the advertisement is asked for on every press";

    ASSERT_TRUE(table->RunUntil([&] { return table->State() == Enums::StateGame::Playing; }, 10));
    touch->TouchGameEasy();
    EXPECT_EQ(table->gameManager->ModeGame, Enums::ModeGame::Hard);
    EXPECT_EQ(Presses(), 1);
    EXPECT_EQ(Ads(), 4);
}

TEST_F(ModeTest, ModeButtonsWithoutAGameManagerOnlyAskForTheAdvertisement) {
    table->gameManager->Node()->Destroy();
    // The table's own pointer is cleared along with the node so that nothing reads the destroyed
    // manager, and one frame passes before the button is pressed.
    table->gameManager = nullptr;
    table->Frames(1);
    touch->TouchGameEasy();
    EXPECT_EQ(Ads(), 1);
    EXPECT_EQ(Presses(), 0);
}

// The restart: the confirmation, then the reload through the loader.
class RestartTest : public TableFixture {
protected:
    // Plain values copied during the reload, so the test can examine the old cards afterwards
    // without touching their nodes.
    struct CardState {
        bool active, faceUp, underPool, flying;
    };

    // The order counts: the loading screen and the scene builder have to be in place before the
    // game starts, because a restart goes through both. StartGame comes last and is virtual, so a
    // derived fixture can replace the full deal.
    void SetUp() override {
        TableFixture::SetUp();
        ui_test::GiveTemplates(*table->dialogs);
        loading = ui_test::BuildLoadingScreen(engine);
        engine.Scenes().Register("PlayingScreen", [this] {
            // What the old game left behind, seen before the new scene exists.
            seenAtReload.clear();
            // With no pool the list stays empty, which is why the tests check its size before
            // looping over it.
            if (PoolSystem* pool = PoolSystem::Instance())
                for (const Ref<CardBehaviour>& ref : pool->GetAllCards())
                    if (CardBehaviour* card = ref.Get())
                        seenAtReload.push_back({card->Node()->ActiveSelf(), card->IsUnlocked(),
                                                card->Node()->Parent() == pool->Node(),
                                                engine.Tweens().HasTweens(card->Node())});
            // The new table is built on the same engine. Until a reload happens this pointer is
            // null, so the tests also use it as the sign that the scene was loaded.
            fresh = std::make_unique<TestTable>(engine);
        });
        touch = table->touch;
        StartGame();
    }

    virtual void StartGame() { ASSERT_TRUE(table->PlayUntilDealt()); }

    // Presses the restart button and hands back the dialog it opened, leaving the answer to the
    // caller.
    DialogYesNo* Confirm() {
        touch->TouchRestartGame();
        return table->dialogs->dialogYesNo.Get();
    }

    ui_test::LoadingScreen loading;
    std::vector<CardState> seenAtReload;
    std::unique_ptr<TestTable> fresh;
    TouchEventSystem* touch = nullptr;
};

TEST_F(RestartTest, RestartAsksForConfirmationWithThePressSound) {
    DialogYesNo* yesNo = Confirm();
    ASSERT_NE(yesNo, nullptr);
    EXPECT_EQ(table->Audio().OneShotCount("Press"), 1);
    EXPECT_EQ(table->dialogs->CurrentDialog.Get(), yesNo);
    EXPECT_EQ(yesNo->title, "Quorvane");
    EXPECT_EQ(yesNo->message, "Do you want to restart the game.");
    // The fields alone would not show that the text reached the screen. The front view belongs to
    // the default theme, whose content the template fills first.
    EXPECT_EQ(yesNo->UITitle.front()->GetText(), "Quorvane");
    EXPECT_EQ(yesNo->UIMessage.front()->GetText(), "Do you want to restart the game.");
}

TEST_F(RestartTest, NoOrCloseOnlyClosesTheConfirmation) {
    // Both ways out run on the same table, so the second round also shows that the confirmation
    // can be opened again after it was closed.
    for (bool viaNo : {true, false}) {
        const TableSnapshot before = table->Snapshot();
        DialogYesNo* yesNo = Confirm();
        if (viaNo)
            yesNo->No();
        else
            yesNo->Close();
        table->Seconds(1.0f);
        EXPECT_EQ(table->dialogs->CurrentDialog.Get(), nullptr);
        EXPECT_EQ(table->State(), Enums::StateGame::Playing);
        EXPECT_EQ(table->Snapshot(), before);
        EXPECT_EQ(engine.Scenes().LoadCount(), 0);
        EXPECT_EQ(fresh, nullptr);
    }
}

TEST_F(RestartTest, YesReturnsEveryCardToThePoolFaceDownThenReloadsAndANewGameStarts) {
    // The reload completes inside this call: no frame is run before the new table is expected to
    // exist.
    Confirm()->Yes();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(engine.Scenes().LoadCount(), 1);
    // All 52 cards must be back, whatever pile they were on. A card left behind on a pile would
    // fail the parent check below.
    ASSERT_EQ(seenAtReload.size(), 52u);
    for (const CardState& card : seenAtReload) {
        EXPECT_FALSE(card.active);
        EXPECT_FALSE(card.faceUp);
        EXPECT_TRUE(card.underPool);
        EXPECT_FALSE(card.flying);
    }
    // The loading callback has been cleared after use, so a later load cannot run this restart's
    // card reset again.
    EXPECT_FALSE(static_cast<bool>(loading.loading->OnStartLoading));
    EXPECT_FALSE(loading.node->ActiveSelf());
    EXPECT_FLOAT_EQ(loading.group->GetAlpha(), 0.0f);

    ASSERT_TRUE(fresh->RunUntil([&] { return fresh->State() == Enums::StateGame::Waiting; }, 2));
    // The new game waits for a mode with the whole pack in the stock, which shows that no card of
    // the old game was carried over or lost.
    EXPECT_EQ(fresh->stock->cardsUsingLock.size(), 52u);
    EXPECT_EQ(engine.Find("DialogYesNo"), nullptr) << "the old scene is gone";
}

TEST_F(RestartTest, RestartStopsTheGamesRoutinesAndTheMusic) {
    // Copied before the restart, so the handles can still be checked even if the game empties its
    // own list.
    const std::vector<RoutineHandle> routines = table->gamePlay->handle;
    SoundSource* music = table->sound->MusicPlayer.Get();
    ASSERT_TRUE(music->IsPlaying());
    table->touch->DoRestartGame();
    for (const RoutineHandle& routine : routines) EXPECT_FALSE(engine.Routines().IsRunning(routine));
    EXPECT_TRUE(engine.Tweens().HasTweens(music)) << "the music fades out";
}

TEST_F(RestartTest, EveryRestartUsesTheSameCardResetCallback) {
    // Addresses are compared, not behaviour: both calls must return a reference to one and the
    // same function object, and it must hold a callable.
    const std::function<void()>* first = &TouchEventSystem::CardResetCallback();
    EXPECT_EQ(&TouchEventSystem::CardResetCallback(), first);
    EXPECT_TRUE(static_cast<bool>(*first));
}

TEST_F(RestartTest, RestartWithoutALoadingScreenStopsTheGameWithoutCrashing) {
    loading.node->Destroy();
    table->Frames(1);
    ASSERT_EQ(LoadingBehaviour::Instance(), nullptr);
    table->touch->DoRestartGame();
    // Half a second gives a delayed load time to appear; the count must still be zero.
    table->Seconds(0.5f);
    EXPECT_EQ(engine.Scenes().LoadCount(), 0);
    EXPECT_EQ(fresh, nullptr);
}

// A restart while a card flies to its pile.
class RestartDuringAFlightTest : public RestartTest {
protected:
    // The opening is switched off so that its deal cannot interfere with the arranged cards.
    TableOptions Options() const override {
        TableOptions o;
        o.runGameStart = false;
        return o;
    }
    void StartGame() override {
        // A small table with one sure move: the black 9C on the waste fits on the red TH of the
        // first pile.
        table->Arrange({.tableau = {"#5C TH", "", "", "", "", "", ""}, .stock = "#3D #4D", .waste = "9C"});
    }
};

TEST_F(RestartDuringAFlightTest, NoLandingOfTheOldGameRunsAfterTheRestart) {
    CardBehaviour* nine = table->Card("9C");
    table->TapCard(nine);
    ASSERT_TRUE(engine.Tweens().HasTweens(nine->Node())) << "the tap sent the card on its way";
    // Skips the confirmation so that no time passes and 9C is still in the air when the restart
    // begins.
    touch->DoRestartGame();
    ASSERT_NE(fresh, nullptr);
    ASSERT_FALSE(seenAtReload.empty());
    for (const CardState& card : seenAtReload) {
        EXPECT_FALSE(card.flying);
        // A late landing would have put the card on a pile of the old game. Being under the pool
        // with no tween left, it can no longer arrive anywhere.
        EXPECT_TRUE(card.underPool);
    }
    EXPECT_FALSE(engine.Tweens().HasTweens(nine->Node()));
}

}  // namespace
