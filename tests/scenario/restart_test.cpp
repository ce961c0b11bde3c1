// The restart: from the confirmation dialog's Yes, back to a fresh game scene with the
// same 52 card objects; what survives it (the persistent managers, the music switch), and
// a restart in the middle of a flight or of the deal.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "cards/card_behaviour.h"
#include "cards/pool_system.h"
#include "content/scenes/game_session.h"
#include "core/contains.h"
#include "platform/scene_node.h"
#include "platform/ui/button_view.h"
#include "platform/ui/toggle_view.h"
#include "play/game_manager.h"
#include "play/game_play.h"
#include "services/loading_behaviour.h"
#include "services/sound_systems.h"
#include "support/game/table_invariants.h"
#include "support/game/table_snapshot.h"
#include "table/helper_cards_manager.h"
#include "table/hiden_cards_manager.h"
#include "table/playing_cards_manager.h"
#include "ui/dialog_system.h"
#include "ui/touch_event_system.h"

namespace {

using RestartTest = GameSessionTest;

// Cards are gathered by address, so two of these sets are equal only when the pool lists the very
// same objects. Empty references are skipped and a card listed twice counts once, which is why a
// size of 52 means 52 distinct cards.
std::set<CardBehaviour*> PoolCards() {
    std::set<CardBehaviour*> cards;
    for (const Ref<CardBehaviour>& ref : PoolSystem::Instance()->ItemProperties)
        if (ref) cards.insert(ref.Get());
    return cards;
}

// Opens the confirmation with the Restart button and returns its Yes button.
ButtonView* OpenRestartConfirmation(GameSession& s) {
    // The tap goes through the button a player uses, and 0.3 s pass before the dialog is looked
    // at. A dialog that is missing, still inactive or without its Yes button gives nullptr, so
    // callers assert on the result before they go on.
    s.TapNamed("RestartButton");
    s.Seconds(0.3f);
    DialogYesNo* dialog = DialogSystem::Instance()->dialogYesNo.Get();
    if (!dialog || !dialog->Node()->ActiveInHierarchy()) return nullptr;
    SceneNode* yes = dialog->Node()->FindDescendant("YesButton");
    return yes ? yes->GetComponent<ButtonView>() : nullptr;
}

// The next game is whole: 28 dealt cards in their piles, 24 in the stock, nothing left in
// the holder of moving cards, every card active and one of the same 52 objects.
void ExpectWholeNewGame(GameSession& s, const std::set<CardBehaviour*>& cards) {
    // The deal has to come first, since the counts below describe a dealt table. A failed ASSERT
    // leaves only this helper, not the test that called it.
    ASSERT_TRUE(s.ChooseModeAndDeal());
    EXPECT_EQ(PoolCards(), cards);
    EXPECT_EQ(HelperCardsManager::Instance()->holderDefault->ChildCount(), 0);
    for (CardBehaviour* card : cards) EXPECT_TRUE(card->Node()->ActiveInHierarchy());
    // The seven piles take 1 + 2 + ... + 7 = 28 cards, and 52 - 28 = 24 stay in the stock.
    EXPECT_EQ(HidenCardsManager::Instance()->cardsUsingLock.size(), 24u);
    const std::vector<std::string> problems = CheckTableInvariants();
    EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems.front());
    const TableSnapshot snap = TableSnapshot::Take();
    for (int k = 0; k < 7; ++k) {
        const std::string& pile = snap.tableau[static_cast<size_t>(k)];
        // A pile is written as card texts with single spaces between them, so its cards are its
        // spaces plus one: the pile at k = 6 needs six spaces for its seven cards.
        EXPECT_EQ(std::count(pile.begin(), pile.end(), ' ') + 1, k + 1) << pile;
    }
}

TEST_F(RestartTest, YesReturnsEveryCardToThePoolFaceDownAndInactive) {
    GameSession s;
    ASSERT_TRUE(s.StartDealtGame());
    const std::set<CardBehaviour*> before = PoolCards();
    ASSERT_EQ(before.size(), 52u);
    ButtonView* yes = OpenRestartConfirmation(s);
    ASSERT_NE(yes, nullptr);
    // Taken before the press, because the restart replaces the instance. The object is still read
    // right after the press, while it waits for its destruction; once a frame has run, only its
    // address is compared.
    GamePlay* oldGame = GamePlay::Instance();

    // The press runs the restart at once: cards back, scene replaced, before any frame.
    yes->Press();
    EXPECT_EQ(PoolCards(), before);
    SceneNode* poolNode = PoolSystem::Instance()->Node();
    for (CardBehaviour* card : before) {
        // ActiveSelf is the card's own flag. ActiveInHierarchy would also be false under an
        // inactive parent and so would not show that the card itself was switched off.
        EXPECT_FALSE(card->IsUnlocked());
        EXPECT_FALSE(card->Node()->ActiveSelf());
        EXPECT_EQ(card->Node()->Parent(), poolNode);
    }
    // Marking either the component or the node that carries it is enough, as both ways end the old
    // game.
    EXPECT_TRUE(oldGame->IsPendingDestroy() || oldGame->Node()->IsPendingDestroy());
    s.Frames(1);
    ASSERT_NE(GamePlay::Instance(), nullptr);
    EXPECT_NE(GamePlay::Instance(), oldGame);
    EXPECT_EQ(s.State(), Enums::StateGame::Waiting);
}

// The pointers to the managers are taken before the restart and compared after it, so a manager
// that was replaced by an equal one would still fail. The button is tapped here through the input,
// where the test above calls its Press directly.
TEST_F(RestartTest, TappingYesStartsAFreshGameWithTheSameCardObjects) {
    GameSession s;
    ASSERT_TRUE(s.StartDealtGame());
    const std::set<CardBehaviour*> cards = PoolCards();
    PoolSystem* pool = PoolSystem::Instance();
    GameManager* manager = GameManager::Instance();
    SoundSystems* sound = SoundSystems::Instance();
    LoadingBehaviour* loading = LoadingBehaviour::Instance();
    ASSERT_NE(OpenRestartConfirmation(s), nullptr);
    s.TapNode(DialogSystem::Instance()->dialogYesNo->Node()->FindDescendant("YesButton"));
    s.Frames(2);
    EXPECT_EQ(s.State(), Enums::StateGame::Waiting);
    // The persistent managers are the same objects; their copies in the new scene went.
    EXPECT_EQ(PoolSystem::Instance(), pool);
    EXPECT_EQ(GameManager::Instance(), manager);
    EXPECT_EQ(SoundSystems::Instance(), sound);
    EXPECT_EQ(LoadingBehaviour::Instance(), loading);
    // Roots already marked for destruction are left out, since the copy that came with the new
    // scene can still be in the list while it waits to be removed.
    int poolRoots = 0;
    for (int i = 0; i < s.engine.RootCount(); ++i)
        if (s.engine.Root(i)->name == "PoolSystem" && !s.engine.Root(i)->IsPendingDestroy()) ++poolRoots;
    EXPECT_EQ(poolRoots, 1);
    EXPECT_FALSE(s.engine.FindRoot("Loading")->ActiveSelf()) << "a restart shows no loading screen";
    ExpectWholeNewGame(s, cards);
}

// Each button gets its own session, so the second case starts from an untouched deal and not from
// what the first one left.
TEST_F(RestartTest, NoOrCloseOnlyClosesTheConfirmation) {
    for (const char* button : {"NoButton", "CloseButton"}) {
        GameSession s;
        ASSERT_TRUE(s.StartDealtGame());
        GamePlay* game = GamePlay::Instance();
        // Taken before the confirmation opens, so the comparison at the end covers both the
        // opening and the closing of the dialog.
        const TableSnapshot before = TableSnapshot::Take();
        ASSERT_NE(OpenRestartConfirmation(s), nullptr);
        s.TapNode(DialogSystem::Instance()->dialogYesNo->Node()->FindDescendant(button));
        s.Seconds(0.5f);
        EXPECT_EQ(GamePlay::Instance(), game) << button;
        EXPECT_FALSE(DialogSystem::Instance()->dialogYesNo->Node()->ActiveSelf()) << button;
        EXPECT_EQ(DialogSystem::Instance()->CurrentDialog.Get(), nullptr);
        EXPECT_FALSE(game->blur->enabled);
        EXPECT_TRUE(TableSnapshot::Take().SameTable(before)) << button;
    }
}

TEST_F(RestartTest, MusicSwitchedOffStaysOffAfterARestart) {
    GameSession s;
    ASSERT_TRUE(s.StartDealtGame());
    s.TapNamed("OptionsButton");
    s.Seconds(0.3f);
    DialogOptions* options = DialogSystem::Instance()->dialogOptions.Get();
    ASSERT_NE(options, nullptr);
    // With exactly one toggle in the list, Music[0] is certain to be the switch that the rest of
    // the test means.
    ASSERT_EQ(options->Music.size(), 1u);
    ASSERT_TRUE(options->Music[0]->IsOn());
    s.TapNode(options->Music[0]->Node());
    EXPECT_FALSE(Contains::IsMusicOn);
    s.TapNode(options->Node()->FindDescendant("CloseButton"));
    s.Seconds(0.5f);
    SoundSource* music = SoundSystems::Instance()->MusicPlayer.Get();
    ASSERT_NE(music, nullptr);
    // The setting and the sound source are checked separately: the flag alone would not show that
    // the playing source went silent.
    EXPECT_TRUE(music->Mute());

    TouchEventSystem::Instance()->DoRestartGame();
    ASSERT_TRUE(s.ChooseModeAndDeal());
    s.Seconds(1.0f);
    // The same source must still be muted after a whole deal and another second of play, so
    // nothing in the start of the new game may switch it on again.
    EXPECT_EQ(SoundSystems::Instance()->MusicPlayer.Get(), music);
    EXPECT_TRUE(music->Mute());
    EXPECT_FALSE(Contains::IsMusicOn);
    // The new game's options dialog shows the switch off.
    s.TapNamed("OptionsButton");
    s.Seconds(0.3f);
    // The dialog is fetched anew, because the pointer in options belongs to the scene from before
    // the restart.
    EXPECT_FALSE(DialogSystem::Instance()->dialogOptions->Music[0]->IsOn());
}

TEST_F(RestartTest, RestartWhileCardsAreFlyingLeavesTheNextGameWhole) {
    GameSession s;
    ASSERT_TRUE(s.StartDealtGame());
    const std::set<CardBehaviour*> cards = PoolCards();
    // Turn the stock and restart in the same frame as the flight starts.
    TouchEventSystem::Instance()->TouchShowHintCards();
    // A running tween proves that the restart really interrupts a flight. Without this check the
    // test could pass with every card at rest.
    ASSERT_GT(s.engine.Tweens().ActiveCount(), 0u);
    TouchEventSystem::Instance()->DoRestartGame();
    ExpectWholeNewGame(s, cards);
}

TEST_F(RestartTest, RestartInTheMiddleOfADragLeavesTheNextGameWhole) {
    GameSession s;
    ASSERT_TRUE(s.StartDealtGame());
    const std::set<CardBehaviour*> cards = PoolCards();
    CardBehaviour* card = PlayingCardsManager::Instance()->ArrayOfCards_H.back();
    // The pointer works in screen coordinates while the card's position is in the world, so the
    // drag starts from the converted point.
    const Vec3 from = s.backend.WorldToScreen(card->Node()->Position());
    s.engine.Input().PointerDown(from);
    s.Frames(1);
    // Five moves of 20 to the left, one frame each, end at -100. The later release at -120 is
    // therefore a new position as well.
    for (int i = 1; i <= 5; ++i) {
        s.engine.Input().PointerMove(from + Vec3(-20.0f * i, 0, 0));
        s.Frames(1);
    }
    // The card hangs under the holder of moving cards only once the drag has taken it, so this
    // shows that the restart hits a drag and not a mere press.
    ASSERT_EQ(card->Node()->Parent(), HelperCardsManager::Instance()->holderDefault.Get()) << "picked up";
    TouchEventSystem::Instance()->DoRestartGame();
    s.Frames(1);
    // The finger lifts in the new game: the old drag must not place the card anywhere.
    s.engine.Input().PointerUp(from + Vec3(-120, 0, 0));
    s.Frames(1);
    ExpectWholeNewGame(s, cards);
}

TEST_F(RestartTest, RestartDuringTheDealLeavesTheNextGameWhole) {
    // The three moments fall at the start, in the middle and near the end of the deal: 1.02, 2.3
    // and 2.9 seconds after the tap on the mode.
    for (float into : {0.02f, 1.3f, 1.9f}) {
        GameSession s;
        ASSERT_TRUE(s.ReachWaiting());
        const std::set<CardBehaviour*> cards = PoolCards();
        s.TapNamed("EasyButton");
        // One second of waiting after the choice, then the deal of about two seconds.
        s.Seconds(1.0f + into);
        // The state stays Waiting until the deal is over, so a deal that had already finished
        // would be caught here and not pass as an interrupted one.
        ASSERT_EQ(s.State(), Enums::StateGame::Waiting) << into;
        TouchEventSystem::Instance()->DoRestartGame();
        s.Frames(1);
        // The manager outlives the restart and a set mode is enough to start a deal, so the mode
        // has to be cleared or the next game would begin without asking.
        EXPECT_EQ(GameManager::Instance()->ModeGame, Enums::ModeGame::None) << into;
        ExpectWholeNewGame(s, cards);
    }
}

TEST_F(RestartTest, SeveralRestartsInARowKeepOneCopyOfEveryPersistentManager) {
    GameSession s;
    ASSERT_TRUE(s.StartDealtGame());
    for (int i = 0; i < 3; ++i) {
        TouchEventSystem::Instance()->DoRestartGame();
        s.Frames(2);
    }
    for (const char* name : {"UpdateSystem", "PoolSystem", "DataSystem", "GameManager", "SoundSystems", "Loading"}) {
        // Exactly one is asked for, which catches both errors: a copy kept at each of the three
        // restarts would give 4, and a lost original would give 0.
        int live = 0;
        for (int i = 0; i < s.engine.RootCount(); ++i)
            if (s.engine.Root(i)->name == name && !s.engine.Root(i)->IsPendingDestroy()) ++live;
        EXPECT_EQ(live, 1) << name;
    }
    EXPECT_EQ(PoolCards().size(), 52u);
    // Counting objects does not show that they still work together, so one more game is dealt at
    // the end.
    ASSERT_TRUE(s.ChooseModeAndDeal());
}

}  // namespace
