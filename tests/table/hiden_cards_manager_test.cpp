// The stock and the waste: turning, recycling with its one-second lock, the fans, the
// list operations and the waste's hint search.

#include <set>

#include "cards/card_behaviour.h"
#include "core/contains.h"
#include "platform/preference_store.h"
#include "platform/scene_node.h"
#include "platform/ui/animation_controller.h"
#include "platform/ui/text_view.h"
#include "play/game_manager.h"
#include "play/undo_system.h"
#include "support/game/test_table.h"
#include "table/hiden_cards_manager.h"
#include "table/playing_cards_manager.h"
#include "ui/hud_system.h"
#include "ui/mutil_resolution.h"

namespace {

using Mode = Enums::ModeGame;
using Dir = Enums::Direction;

// The unit vector of a direction, with y growing upwards and zero for anything else. The fan test
// builds its expected places from this and not from the layout helper, so a mistake in the helper
// can't hide itself.
Vec3 Step(Dir d) {
    switch (d) {
        case Dir::Up: return {0, 1, 0};
        case Dir::Right: return {1, 0, 0};
        case Dir::Left: return {-1, 0, 0};
        case Dir::Down: return {0, -1, 0};
        default: return {};
    }
}

// Drives the stock manager directly on tables laid out by hand; no game start runs, so no deal
// disturbs them. A test calls Arrange first, then a method of the manager, and reads the two
// lists: cardsUsingLock is the stock and cardUsingUnlock the waste, both bottom first, so the last
// entry is the top card. The accessors also reach the undo groups and the move counter, since a
// turn has to update those along with the lists.
class StockTest : public ArrangedTableFixture {
protected:
    HidenCardsManager& Stock() { return *table->stock; }
    CardBehaviour* Card(const std::string& name) { return table->Card(name); }
    // Keeps the order of the names, so a result can be compared directly with a list that runs
    // from bottom to top.
    std::vector<CardBehaviour*> Cards(std::initializer_list<const char*> names) {
        std::vector<CardBehaviour*> out;
        for (const char* n : names) out.push_back(Card(n));
        return out;
    }
    // One inner list per undoable step: a turn of three cards or a whole recycle adds a single
    // group, however many cards it moved.
    const std::vector<std::vector<History>>& UndoGroups() { return table->undo->states; }
    std::string MoveText() { return table->hud->UIMoveDisplay[0]->GetText(); }
};

// Seven red tops, no foundation card, no ace: nothing on the tableau can move.
const std::array<std::string, 7> kStuckTableau = {"#KC 2H", "#QC 3H", "#JC 4H", "#TC 5H", "#9S 6H", "#8S 7H", "#7C 8H"};

}  // namespace

TEST_F(StockTest, AnEasyTurnPutsTheStocksTopCardOnTopOfTheWaste) {
    table->Arrange({.stock = "#2C #3C #4C #5C #6C", .mode = Mode::Easy, .score = 15});
    Stock().DoShowingLockedCards();
    EXPECT_EQ(Stock().cardUsingUnlock, std::vector<CardBehaviour*>{Card("6C")});
    EXPECT_TRUE(Card("6C")->IsUnlocked());
    EXPECT_EQ(Stock().cardsUsingLock, Cards({"2C", "3C", "4C", "5C"}));
    EXPECT_EQ(Contains::Score, 15);
    EXPECT_EQ(Contains::Moves(), 1);
    EXPECT_EQ(MoveText(), "Moves: 1");
    ASSERT_EQ(UndoGroups().size(), 1u);
    ASSERT_EQ(UndoGroups()[0].size(), 1u);
    // The record describes the card as it was before the turn: in the stock (IsCardOnHint), not
    // yet on the waste (IsOnShowerCard) and face down (IsCardUnlock). Both holders are None
    // because it came from neither a tableau pile nor a foundation.
    const History& r = UndoGroups()[0][0];
    EXPECT_EQ(r.card, Card("6C"));
    EXPECT_TRUE(r.IsCardOnHint);
    EXPECT_FALSE(r.IsOnShowerCard);
    EXPECT_FALSE(r.IsCardUnlock);
    EXPECT_EQ(r.Score, 15);
    EXPECT_EQ(r.HolderPlay, Enums::CardPlayingEnums::None);
    EXPECT_EQ(r.HolderResult, Enums::ResultManager::None);
}

// The top three are taken off one by one, so 6C lands on KH first and 4C, the lowest of the three,
// ends on top. The undo records run the other way, 4C first, so their order must not be read as
// the order in which the waste was filled.
TEST_F(StockTest, AHardTurnOfThreeReversesThemOntoTheWasteAndRecordsThemLowestFirstInOneGroup) {
    table->Arrange({.stock = "#2C #3D #4C #5D #6C", .waste = "KH", .mode = Mode::Hard});
    Stock().DoShowingLockedCards();
    // x = 4C, y = 5D, z = 6C: the waste gains z, y, x and x is on top.
    EXPECT_EQ(Stock().cardUsingUnlock, Cards({"KH", "6C", "5D", "4C"}));
    EXPECT_EQ(Stock().cardsUsingLock, Cards({"2C", "3D"}));
    for (const char* name : {"4C", "5D", "6C"}) EXPECT_TRUE(Card(name)->IsUnlocked()) << name;
    ASSERT_EQ(UndoGroups().size(), 1u);
    const std::vector<History>& group = UndoGroups()[0];
    ASSERT_EQ(group.size(), 3u);
    EXPECT_EQ(group[0].card, Card("4C"));
    EXPECT_EQ(group[1].card, Card("5D"));
    EXPECT_EQ(group[2].card, Card("6C"));
    for (const History& r : group) {
        EXPECT_TRUE(r.IsCardOnHint);
        EXPECT_FALSE(r.IsOnShowerCard);
        EXPECT_FALSE(r.IsCardUnlock);
    }
    EXPECT_EQ(Contains::Moves(), 1);
}

// With fewer than three cards left, Hard turns what there is and keeps the same reversal. The
// table is chosen so that this ends the game: the open tableau cards are all hearts, 9C finds no
// red ten, and there is no empty pile for KD.
TEST_F(StockTest, AHardTurnOfTheLastTwoCardsTurnsBothAndRunsTheLoseCheck) {
    table->Arrange({.tableau = kStuckTableau, .stock = "#9C #KD", .mode = Mode::Hard});
    Stock().DoShowingLockedCards();
    EXPECT_EQ(Stock().cardUsingUnlock, Cards({"KD", "9C"}));  // the lower one on top
    EXPECT_TRUE(Stock().cardsUsingLock.empty());
    // The result of the lose check is read after two frames, not straight after the call.
    table->Frames(2);
    EXPECT_EQ(table->State(), Enums::StateGame::GameOver);
}

// Cards go from the waste's top to the stock, so JC ends at the bottom and 2C on top. The next
// pass therefore turns the cards in the same order as the last one. The recycle counts as one move
// and leaves the score of 50 as it was.
TEST_F(StockTest, RecyclingPutsTheWholeWasteFaceDownIntoTheStockWithItsFormerBottomOnTop) {
    table->Arrange({.waste = "2C 3C 4C 5C 6C 7C 8C 9C TC JC", .mode = Mode::Easy, .score = 50});
    Stock().DoShowingLockedCards();
    EXPECT_TRUE(Stock().cardUsingUnlock.empty());
    EXPECT_EQ(Stock().cardsUsingLock, Cards({"JC", "TC", "9C", "8C", "7C", "6C", "5C", "4C", "3C", "2C"}));
    for (CardBehaviour* card : Stock().cardsUsingLock) EXPECT_FALSE(card->IsUnlocked());
    EXPECT_EQ(Contains::Score, 50);
    EXPECT_EQ(Contains::Moves(), 1);
    EXPECT_TRUE(Stock().IsWaitingAnimation);

    ASSERT_EQ(UndoGroups().size(), 1u);
    const std::vector<History>& group = UndoGroups()[0];
    ASSERT_EQ(group.size(), 10u);
    EXPECT_EQ(group.front().card, Card("JC"));  // recorded from the waste's top down
    EXPECT_EQ(group.back().card, Card("2C"));
    // As with a turn, the flags give the state before the move: these cards were on the waste and
    // face up, so both IsOnShowerCard and IsCardUnlock are true.
    for (const History& r : group) {
        EXPECT_TRUE(r.IsCardOnHint);
        EXPECT_TRUE(r.IsOnShowerCard);
        EXPECT_TRUE(r.IsCardUnlock);
        EXPECT_EQ(r.Score, 50);
    }
}

TEST_F(StockTest, ForOneSecondAfterARecycleTapsOnTheStockAreIgnored) {
    table->Arrange({.waste = "2C 3C 4C", .mode = Mode::Easy});
    Stock().DoShowingLockedCards();
    // The lock ends through a delayed call to InvokeCompletedAnimation, which needs frames to run.
    // A test that recycles and then turns again has to let more than a second pass first.
    EXPECT_TRUE(Stock().IsInvoking("InvokeCompletedAnimation"));
    const TableSnapshot locked = table->Snapshot();

    // The two waits lie on either side of the one-second lock: 0.9 s is still inside it, and 0.9 +
    // 0.2 = 1.1 s is past it.
    table->Seconds(0.9f);
    Stock().DoShowingLockedCards();
    EXPECT_EQ(table->Snapshot(), locked);  // not even counted as a move
    EXPECT_EQ(UndoGroups().size(), 1u);

    table->Seconds(0.2f);
    EXPECT_FALSE(Stock().IsWaitingAnimation);
    Stock().DoShowingLockedCards();
    // The card turned first in the last pass comes first again.
    EXPECT_EQ(Stock().cardUsingUnlock, std::vector<CardBehaviour*>{Card("2C")});
    // One move for the recycle and one for the turn after the lock; the tap in between added
    // nothing.
    EXPECT_EQ(Contains::Moves(), 2);
}

// The move is counted even though no card changes place, yet no undo group is added, so the move
// counter can run ahead of the undo list. SameTable is used because a full comparison of the
// snapshots would also see the new move count.
TEST_F(StockTest, ATapOnAnEmptyStockAndWasteOnlyCountsAMove) {
    table->Arrange({.tableau = {"7H"}});
    const TableSnapshot before = table->Snapshot();
    Stock().DoShowingLockedCards();
    EXPECT_EQ(Contains::Moves(), 1);
    EXPECT_TRUE(table->Snapshot().SameTable(before));
    EXPECT_TRUE(UndoGroups().empty());
    EXPECT_FALSE(Stock().IsWaitingAnimation);
}

// Only a stored value of 1 counts as right-handed; 0, 2 and -1 all act as left-handed. Landscape
// mirrors portrait. Both piles fan their last three cards, so of four the first two share the
// anchor, and the others follow at gaps of 0.1 in the stock and 0.5 on the waste.
TEST_F(StockTest, TheFansOpenInTheDirectionOfOrientationAndHand) {
    table->Arrange({.stock = "#6C #7C #8C #9C", .waste = "2C 3C 4C 5C"});
    struct Case {
        bool portrait;
        int rightHanded;
        Dir expected;
    } cases[] = {
        {true, 1, Dir::Right}, {true, 0, Dir::Left},   {true, 2, Dir::Left},
        {false, 1, Dir::Left}, {false, 0, Dir::Right}, {false, -1, Dir::Right},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.portrait ? "portrait" : "landscape") + " RightHanded " +
                     std::to_string(c.rightHanded));
        // The orientation flag and the preference are set directly, without resizing the screen,
        // and RefreshCards must read both again on each call. Targets are compared and not nodes,
        // as the cards may still be flying.
        table->resolution->IsPortrait = c.portrait;
        table->engine.Preferences().SetInt("RightHanded", c.rightHanded);
        Stock().RefreshCards();
        const Vec3 stock = table->StockAnchor();
        const Vec3 waste = table->WasteAnchor();
        const Vec3 d = Step(c.expected);
        ExpectAt(Card("6C")->targetPositionCards, stock);
        ExpectAt(Card("7C")->targetPositionCards, stock);
        ExpectAt(Card("8C")->targetPositionCards, stock + d * 0.1f);
        ExpectAt(Card("9C")->targetPositionCards, stock + d * 0.2f);
        ExpectAt(Card("2C")->targetPositionCards, waste);
        ExpectAt(Card("3C")->targetPositionCards, waste);
        ExpectAt(Card("4C")->targetPositionCards, waste + d * 0.5f);
        ExpectAt(Card("5C")->targetPositionCards, waste + d * 1.0f);
    }
}

// With both sources gone, RefreshCards has to fall back to landscape and left-handed, which opens
// the fan to the right: 3C is one gap of 0.5 along x. The frame after Destroy is needed before
// Instance() reads as null.
TEST_F(StockTest, WithoutAStoredHandOrAResolutionWatcherTheFansOpenAsInLandscapeLeftHanded) {
    table->Arrange({.waste = "2C 3C"});
    table->engine.Preferences().DeleteKey("RightHanded");
    table->resolution->Node()->Destroy();
    table->Frames(1);
    ASSERT_EQ(MutilResolution::Instance(), nullptr);
    Stock().RefreshCards();
    ExpectAt(Card("3C")->targetPositionCards, table->WasteAnchor() + Vec3(0.5f, 0, 0));
}

// A direction passed in replaces the one worked out from orientation and hand. The node is first
// put at the origin so that it has a way to fly; its target is set at once, and the node reaches
// it when the tween has finished.
TEST_F(StockTest, TheCardsFlyToTheirFannedPlacesWithAnimation) {
    table->Arrange({.waste = "2C 3C"});
    CardBehaviour* card = Card("3C");
    card->Node()->SetPosition({0, 0, 0});
    Stock().RefreshCards(Dir::Up);
    const Vec3 slot = table->WasteAnchor() + Vec3(0, 0.5f, 0);
    ExpectAt(card->targetPositionCards, slot);
    EXPECT_TRUE(table->engine.Tweens().HasTweens(card->Node()));
    table->Settle();
    ExpectAt(card->Node()->Position(), slot);
}

// The switch only changes which anchors the manager refers to. Cards stay at their old places,
// even ten frames later, until something calls RefreshCards.
TEST_F(StockTest, ALayoutSwitchCopiesBothAnchorsAndMovesNoCard) {
    table->Arrange({.stock = "#2C", .waste = "3C"});
    const Vec3 before = Card("3C")->Node()->Position();
    Stock().UpdatePortraitOnRight();
    EXPECT_EQ(Stock().TransformCardsHidden.Get(), Stock().PortraitTransformOnRight.TransformCardsHidden.Get());
    EXPECT_EQ(Stock().TransformCardsShower.Get(), Stock().PortraitTransformOnRight.TransformCardsShower.Get());
    table->Frames(10);
    ExpectAt(Card("3C")->Node()->Position(), before);
}

TEST_F(StockTest, UpdateCardsAppendsInListOrderSoTheLastBecomesTheTop) {
    table->Arrange({.tableau = {"3C 4C"}, .stock = "#2C"});
    std::vector<CardBehaviour*>& pile = table->tableau->ArrayOfCards_A;
    // The cards are copied out and the pile emptied before UpdateCards runs, because the manager
    // is given just the cards and not the pile they came from. Otherwise 3C and 4C would be listed
    // in the tableau and the stock at once.
    const std::vector<CardBehaviour*> moved = pile;
    pile.clear();
    Stock().UpdateCards(moved);
    EXPECT_EQ(Stock().cardsUsingLock, Cards({"2C", "3C", "4C"}));
    ExpectAt(Card("4C")->targetPositionCards, table->StockAnchor() + Vec3(0.2f, 0, 0));
}

// Despite their names, both getters take the card off its list, so calling one just to look
// changes the table. The order of these checks matters: the second call on the stock gives 2C
// because the first one removed 3C.
TEST_F(StockTest, TakingTheTopCardOfAnEmptyListGivesNothingAndChangesNothing) {
    table->Arrange({.stock = "#2C #3C", .waste = "4C"});
    EXPECT_EQ(Stock().GetLastCardHolder(), Card("3C"));
    EXPECT_EQ(Stock().GetLastCardShower(), Card("4C"));
    EXPECT_EQ(Stock().cardsUsingLock, std::vector<CardBehaviour*>{Card("2C")});
    EXPECT_TRUE(Stock().cardUsingUnlock.empty());
    EXPECT_EQ(Stock().GetLastCardShower(), nullptr);
    EXPECT_EQ(Stock().GetLastCardHolder(), Card("2C"));
    EXPECT_EQ(Stock().GetLastCardHolder(), nullptr);
}

// All three cards are first marked as in play, so the test shows that Reset changes the mark of
// the stock's cards and does not touch the waste.
TEST_F(StockTest, ResetMarksTheStockCardsAsHintCardsAndLeavesTheWaste) {
    table->Arrange({.stock = "#2C #3C", .waste = "4C"});
    for (const char* name : {"2C", "3C", "4C"}) Card(name)->UpdateStateCard(Enums::CardBoard::CardUse);
    Stock().Reset();
    EXPECT_FALSE(Card("2C")->IsCardUseForPlaying());
    EXPECT_FALSE(Card("3C")->IsCardUseForPlaying());
    EXPECT_TRUE(Card("4C")->IsCardUseForPlaying());
}

// The flag chooses the list: false appends to the stock, true to the waste. The card is first
// removed from wherever it is, so it can't be listed twice. Its face is left alone, so 4C lies
// face up in the stock until the caller turns it; null is ignored.
TEST_F(StockTest, AddingACardBackTakesItFromBothListsAndKeepsItsFace) {
    table->Arrange({.stock = "#2C #3C", .waste = "4C 5C"});
    Stock().AddTheNewCardsToHidenCards(Card("4C"), false);
    EXPECT_EQ(Stock().cardsUsingLock, Cards({"2C", "3C", "4C"}));
    EXPECT_EQ(Stock().cardUsingUnlock, Cards({"5C"}));
    EXPECT_TRUE(Card("4C")->IsUnlocked());

    Stock().AddTheNewCardsToHidenCards(Card("2C"), true);
    EXPECT_EQ(Stock().cardsUsingLock, Cards({"3C", "4C"}));
    EXPECT_EQ(Stock().cardUsingUnlock, Cards({"5C", "2C"}));
    EXPECT_FALSE(Card("2C")->IsUnlocked());

    Stock().AddTheNewCardsToHidenCards(Card("KH"), true);  // in neither list: appended
    EXPECT_EQ(Stock().cardUsingUnlock, Cards({"5C", "2C", "KH"}));
    Stock().AddTheNewCardsToHidenCards(nullptr, true);
    EXPECT_EQ(Stock().cardUsingUnlock.size(), 3u);
}

// 2C is in the stock, so asking to take it out does nothing; 4C leaves from beneath 5C and the
// rest of the waste keeps its order.
TEST_F(StockTest, OutOfHolderTakesCardsOffTheWasteOnly) {
    table->Arrange({.stock = "#2C", .waste = "4C 5C"});
    Stock().OutOfHolder(Card("2C"));
    Stock().OutOfHolder(Card("4C"));
    EXPECT_EQ(Stock().cardsUsingLock, Cards({"2C"}));
    EXPECT_EQ(Stock().cardUsingUnlock, Cards({"5C"}));
}

TEST_F(StockTest, OnlyTheWastesTopCardCountsAsShowing) {
    table->Arrange({.stock = "#2C", .waste = "4C 5C"});
    EXPECT_TRUE(Stock().IsThatLastCardsShowing(Card("5C")));
    EXPECT_TRUE(Stock().IsLastedCard(Card("5C")));
    EXPECT_FALSE(Stock().IsThatLastCardsShowing(Card("4C")));
    EXPECT_FALSE(Stock().IsLastedCard(Card("2C")));
    EXPECT_TRUE(Stock().IsHaveCardsOnShower(Card("4C")));
    EXPECT_FALSE(Stock().IsHaveCardsOnShower(Card("2C")));
    EXPECT_TRUE(Stock().IsHaveLockedCards());
    EXPECT_TRUE(Stock().IsExistAnyCards());
    Stock().cardUsingUnlock.clear();
    // An empty waste has no top card, and null must not be taken for a match with that missing
    // card.
    EXPECT_FALSE(Stock().IsThatLastCardsShowing(nullptr));
    EXPECT_TRUE(Stock().IsExistAnyCards());
    Stock().cardsUsingLock.clear();
    EXPECT_FALSE(Stock().IsExistAnyCards());
    EXPECT_FALSE(Stock().IsHaveLockedCards());
}

// Indices count from the bottom, so in Hard the reachable cards are the top one and those at 2, 5
// and 8. For a waste of five, that is index 4 and then index 2; a 7S at 0, 1 or 3 gives no hint.
// Easy finds it at any place.
TEST_F(StockTest, TheWasteHintTriesTheTopAndThenEveryThirdCardInHardButEveryCardInEasy) {
    // 8H lies open on the tableau; only 7S fits anywhere, and no filler is an ace.
    const char* fillers[] = {"2C", "3C", "4C", "5C", "6C", "9C", "TC", "JC", "QC", "KC"};
    table->Arrange({.tableau = {"8H"}, .waste = "2C 3C 4C 5C 6C 9C TC JC QC KC 7S"});
    for (Mode mode : {Mode::Easy, Mode::Hard}) {
        table->gameManager->ModeGame = mode;
        for (int n = 1; n <= 10; ++n) {
            for (int at = 0; at < n; ++at) {
                std::vector<CardBehaviour*> waste;
                // Puts 7S at the index under test and fills the other places in order. The list is
                // then assigned straight to the manager, so a new waste needs no new Arrange.
                for (int i = 0, f = 0; i < n; ++i) waste.push_back(i == at ? Card("7S") : Card(fillers[f++]));
                Stock().cardUsingUnlock = waste;
                // Hard reaches the top card and the cards at indices 2, 5, 8 beneath it.
                const bool reached = mode == Mode::Easy || at == n - 1 || at % 3 == 2;
                const std::vector<CardBehaviour*> hint = Stock().GetHintCards();
                SCOPED_TRACE(std::string(mode == Mode::Easy ? "Easy" : "Hard") + " waste of " + std::to_string(n) +
                             ", 7S at " + std::to_string(at));
                if (reached)
                    EXPECT_EQ(hint, Cards({"7S", "8H"}));
                else
                    EXPECT_TRUE(hint.empty());
            }
        }
    }
}

// The search runs from the top card down and ends at the first card that can move. A hint is the
// card followed by the card it goes onto, or the card alone for an ace, which needs no target. In
// the first waste 9D fits on TC, so AD further down is not looked at.
TEST_F(StockTest, TheWasteHintAsksTheFoundationsFirstAndStopsAtAnAce) {
    table->Arrange({.tableau = {"3S", "", "TC"}, .foundations = {"AH"}, .waste = "5C AD 2H 9D", .mode = Mode::Easy});
    EXPECT_EQ(Stock().GetHintCards(), Cards({"9D", "TC"}));
    Stock().cardUsingUnlock = Cards({"5C", "AD", "2H"});
    EXPECT_EQ(Stock().GetHintCards(), Cards({"2H", "AH"}));  // also fits on 3S
    // 5C finds no red six, so Easy goes on to AD and stops there. In Hard the top card already is
    // index 2, the lowest index that the steps of three reach, so nothing is left to try.
    Stock().cardUsingUnlock = Cards({"9C", "AD", "5C"});
    EXPECT_EQ(Stock().GetHintCards(), Cards({"AD"}));
    // In Hard the ace beneath the top card of three is never reached.
    table->gameManager->ModeGame = Mode::Hard;
    EXPECT_TRUE(Stock().GetHintCards().empty());
    Stock().cardUsingUnlock.clear();
    EXPECT_TRUE(Stock().GetHintCards().empty());
}

TEST_F(StockTest, TheStockHintAnimationIsSwitchedOnAndOff) {
    table->Arrange({});
    // Stops the test here if no animation is wired up, as the next line reads the first entry.
    ASSERT_FALSE(Stock().AnimationHint.empty());
    AnimationController* pulse = Stock().AnimationHint[0].Get();
    Stock().EnableHintAnimation();
    EXPECT_TRUE(pulse->GetBool("IsActiveAnimation"));
    Stock().DisableHintAnimation();
    EXPECT_FALSE(pulse->GetBool("IsActiveAnimation"));
    // The manager keeps the parameter as a hash, which must belong to the same name that the
    // checks above read as text.
    EXPECT_EQ(Stock().IsActiveAnimation, AnimationController::StringToHash("IsActiveAnimation"));
}
