// Undo: every kind of action is taken back exactly, the history's limit, and the undo's
// own timing and refusals.

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "core/contains.h"
#include "play/game_manager.h"
#include "play/game_play.h"
#include "play/undo_system.h"
#include "play_test_support.h"
#include "support/game/table_invariants.h"
#include "table/helper_cards_manager.h"
#include "table/hiden_cards_manager.h"
#include "table/playing_cards_manager.h"
#include "ui/dialog_options.h"

namespace {

using play_test::ArrangedTable;
using play_test::FineUntil;

// Runs an undo to its end.
void UndoAndSettle(TestTable& table) {
    table.undo->UndoState();
    // UndoState returns before the undo has ended, so engine time must run until IsReadyUndo is
    // set again. Settling afterwards lets the cards come to rest before a snapshot is taken.
    table.RunUntil([&] { return table.undo->IsReadyUndo; }, 3);
    table.Settle();
}

// One row of the table below. The action must leave exactly one group in the history, and the name
// becomes part of the test's name, so it has to be unique and made of letters and digits.
struct UndoCase {
    const char* name;
    TableLayout layout;
    std::function<void(TestTable&)> action;
};

void TapCard(TestTable& table, const char* name) { table.TapCard(table.Card(name)); }

// Many small pointer steps, so the card ends on the slot however the first step is used.
void DragOntoTableau(TestTable& table, const char* name, int pile) {
    CardBehaviour* card = table.Card(name);
    const Vec3 slot = table.tableau->GetLastPositionInHolder(static_cast<Enums::CardPlayingEnums>(pile));
    const Vec3 grab = table.GrabPoint(card);
    // The pointer holds the card at some offset from its position, so the same offset is added to
    // the slot. A card at x 10 grabbed at x 12 is let go at x 52 for a slot at x 50, which puts
    // the card itself on 50.
    table.DragFromTo(grab, slot + (grab - card->Node()->Position()), 60);
}

void TurnStock(TestTable& table) { table.stock->DoShowingLockedCards(); }

// Piles are written from bottom to top, with # before a face-down card: "#5C 7H" is a closed five
// under an open seven. The stock turns its last card first. Piles left out of the braces become
// empty strings.
TableLayout Layout(std::array<std::string, 7> tableau, std::array<std::string, 4> foundations, std::string stock,
                   std::string waste, Enums::ModeGame mode = Enums::ModeGame::Easy, int score = 0) {
    TableLayout l;
    l.tableau = std::move(tableau);
    l.foundations = std::move(foundations);
    l.stock = std::move(stock);
    l.waste = std::move(waste);
    l.mode = mode;
    l.score = score;
    return l;
}

// Two rows start near the ends of the score range, at 99995 and 4. There an undo has to write back
// the recorded score: if a loss is cut off at zero, adding the full loss back would give more than
// the 4 it started from.
const UndoCase kUndoCases[] = {
    {"TableauMoveThatTurnedACard", Layout({"#5C 7H", "8S"}, {}, "#2D", "", Enums::ModeGame::Easy, 30),
     [](TestTable& t) { TapCard(t, "7H"); }},
    {"RunBetweenTableauPiles", Layout({"#2D 9C 8D 7S", "TH"}, {}, "#3D", "", Enums::ModeGame::Easy, 30),
     [](TestTable& t) { TapCard(t, "9C"); }},
    {"TableauTopCardToFoundation", Layout({"#4S 2H", "KC"}, {"AH"}, "#3D", "", Enums::ModeGame::Easy, 30),
     [](TestTable& t) { TapCard(t, "2H"); }},
    {"WasteCardToFoundation", Layout({"KC"}, {"AH"}, "#3D", "9S 2H", Enums::ModeGame::Easy, 20),
     [](TestTable& t) { TapCard(t, "2H"); }},
    {"WasteCardToFoundationAtTheScoreCeiling", Layout({"KC"}, {"AH"}, "#3D", "2H", Enums::ModeGame::Easy, 99995),
     [](TestTable& t) { TapCard(t, "2H"); }},
    {"WasteCardToTableau", Layout({"8S"}, {}, "#3D", "7H", Enums::ModeGame::Easy, 20),
     [](TestTable& t) { TapCard(t, "7H"); }},
    {"FoundationCardToTableau", Layout({"3S"}, {"AH 2H"}, "#3D", "", Enums::ModeGame::Easy, 15),
     [](TestTable& t) { DragOntoTableau(t, "2H", 0); }},
    {"FoundationCardToTableauClampedAtZero", Layout({"3S"}, {"AH 2H"}, "#3D", "", Enums::ModeGame::Easy, 4),
     [](TestTable& t) { DragOntoTableau(t, "2H", 0); }},
    {"OneCardStockTurn", Layout({"KC"}, {}, "#3D #4D #5D", "9S", Enums::ModeGame::Easy, 10), TurnStock},
    {"ThreeCardStockTurn", Layout({"KC"}, {}, "#2C #3D #4D #5D", "9S", Enums::ModeGame::Hard, 10), TurnStock},
    // A move is left (the queen onto the king), so emptying the stock does not end the game.
    {"StockTurnOfTheLastTwoCards", Layout({"KC", "QH"}, {}, "#4D #5D", "9S", Enums::ModeGame::Hard, 10), TurnStock},
    {"RecyclingOfTheWaste", Layout({"KC"}, {}, "", "4C 5C 6C", Enums::ModeGame::Easy, 10), TurnStock},
};

// GoogleTest finds this function by the argument's type and prints the name in place of the
// struct's raw bytes.
void PrintTo(const UndoCase& c, std::ostream* os) { *os << c.name; }

// The fixture already brings in the test base class, so the parameter comes from
// WithParamInterface rather than from TestWithParam, which would bring in that base a second time.
class UndoEveryAction : public ArrangedTable, public ::testing::WithParamInterface<UndoCase> {};

TEST_P(UndoEveryAction, RestoresTheTableAndScoreButKeepsTheMoveCount) {
    const UndoCase& c = GetParam();
    table->Arrange(c.layout);
    const TableSnapshot before = table->Snapshot();

    c.action(*table);
    table->Settle();
    const TableSnapshot afterAction = table->Snapshot();
    // Without this check a refused action would let the comparison after the undo pass without
    // having tested anything.
    ASSERT_FALSE(afterAction.SameTable(before)) << "the action changed nothing:" << before.Describe();
    // UndoAndSettle takes back one group, so an action split over two would come back half done.
    ASSERT_EQ(table->undo->states.size(), 1u);
    // An undo is refused outside Playing, so an action that ended the game could not be tested
    // here.
    ASSERT_EQ(table->State(), Enums::StateGame::Playing);

    UndoAndSettle(*table);
    const TableSnapshot undone = table->Snapshot();
    EXPECT_TRUE(undone.SameTable(before)) << "before:" << before.Describe() << "after undo:" << undone.Describe();
    EXPECT_EQ(undone.score, before.score);
    // The move count is compared with the value after the action: an undo gives back the cards and
    // the score but does not lower the count.
    EXPECT_EQ(undone.moves, afterAction.moves);
    EXPECT_TRUE(table->undo->states.empty());
    EXPECT_EQ(table->State(), Enums::StateGame::Playing);
    play_test::ExpectCardsRestOnTheirPiles(*table);
    // Cards back in the stock or the waste must not count as in play, also when the action had put
    // one of them on the tableau, as in WasteCardToTableau.
    for (CardBehaviour* card : table->stock->cardsUsingLock) EXPECT_FALSE(card->IsCardUseForPlaying());
    for (CardBehaviour* card : table->stock->cardUsingUnlock) EXPECT_FALSE(card->IsCardUseForPlaying());
}

INSTANTIATE_TEST_SUITE_P(Actions, UndoEveryAction, ::testing::ValuesIn(kUndoCases),
                         [](const ::testing::TestParamInfo<UndoCase>& info) { return std::string(info.param.name); });

class UndoTest : public ArrangedTable {};

// Undo and the same turn again show the same cards: the stock is back in its old order.
TEST_F(UndoTest, ThreeCardTurnUndoneAndTurnedAgainShowsTheSameWaste) {
    table->Arrange(Layout({"KC"}, {}, "#2C #3D #4D #5D", "", Enums::ModeGame::Hard));
    const std::string stockBefore = table->Snapshot().stock;
    TurnStock(*table);
    table->Settle();
    const std::string firstWaste = table->Snapshot().waste;
    // The turn takes 5D first, then 4D and 3D, so the waste reads the other way round from the
    // stock and 2C stays behind. The undo has to reverse the three again; put back in waste order,
    // they would come out differently at the second turn.
    ASSERT_EQ(firstWaste, "5D 4D 3D");

    UndoAndSettle(*table);
    EXPECT_EQ(table->Snapshot().stock, stockBefore);
    TurnStock(*table);
    table->Settle();
    EXPECT_EQ(table->Snapshot().waste, firstWaste);
}

TEST_F(UndoTest, MoveWithTheTurnedCardIsOneGroup) {
    table->Arrange(Layout({"#5C 7H", "8S"}, {}, "#2D", "", Enums::ModeGame::Easy, 30));
    TapCard(*table, "7H");
    table->Settle();
    ASSERT_EQ(table->undo->states.size(), 1u);
    const auto& group = table->undo->states.back();
    // The moved card is recorded first and the card it uncovers second. Both records describe the
    // time before the move: 7H on its old pile, 5C still face down. Both also hold the score 30,
    // although the move has raised the live score to 35, so the whole group leads back to one
    // score.
    ASSERT_EQ(group.size(), 2u);
    EXPECT_EQ(group[0].card, table->Card("7H"));
    EXPECT_EQ(group[0].HolderPlay, Enums::CardPlayingEnums::holderOne);
    EXPECT_EQ(group[0].Score, 30);
    EXPECT_EQ(group[1].card, table->Card("5C"));
    EXPECT_EQ(group[1].HolderPlay, Enums::CardPlayingEnums::None);
    EXPECT_FALSE(group[1].IsCardUnlock);
    EXPECT_EQ(group[1].Score, 30);
    EXPECT_EQ(Contains::Score, 35);
}

// An undo pressed while the move's card is still flying: the landing comes first, so
// its turned card is taken back with the move and nothing is left behind.
TEST_F(UndoTest, UndoDuringTheFlightTakesBackTheMoveAndItsTurnedCard) {
    table->Arrange(Layout({"#5C 7H", "8S"}, {}, "#2D", "", Enums::ModeGame::Easy, 30));
    const TableSnapshot before = table->Snapshot();
    TapCard(*table, "7H");
    // These two checks make sure the undo arrives in mid-flight: 7H still has a running tween, and
    // 5C is still closed because it turns at the landing.
    ASSERT_TRUE(engine.Tweens().HasTweens(table->Card("7H")->Node())) << "the flight should still be under way";
    ASSERT_FALSE(table->Card("5C")->IsUnlocked());

    UndoAndSettle(*table);
    const TableSnapshot undone = table->Snapshot();
    EXPECT_TRUE(undone.SameTable(before)) << undone.Describe();
    EXPECT_EQ(undone.score, 30);
    EXPECT_TRUE(table->undo->states.empty());
    play_test::ExpectCardsRestOnTheirPiles(*table);
}

TEST_F(UndoTest, LandFlyingCardsRunsTheLandingAtOnce) {
    table->Arrange(Layout({"#5C 7H", "8S"}, {}, "#2D", "", Enums::ModeGame::Easy, 30));
    CardBehaviour* moved = table->Card("7H");
    TapCard(*table, "7H");
    ASSERT_TRUE(engine.Tweens().HasTweens(moved->Node()));

    // No engine time passes between this call and the checks, so the new parent, the turned card
    // and the added points must all come from the call itself rather than from a later frame.
    table->gamePlay->LandFlyingCards();
    for (CardBehaviour* card : table->gamePlay->cardGet) EXPECT_FALSE(engine.Tweens().HasTweens(card->Node()));
    EXPECT_EQ(moved->Node()->Parent(), table->tableau->GetParrentOfCards(Enums::CardPlayingEnums::holderTwo));
    // The comparison is exact because landing puts the card on its target, not where the tween had
    // got to.
    EXPECT_EQ(moved->Node()->Position(), moved->targetPositionCards);
    EXPECT_TRUE(table->Card("5C")->IsUnlocked());
    EXPECT_EQ(Contains::Score, 35);
}

TEST_F(UndoTest, LandFlyingCardsWithNothingInTheAirChangesNothing) {
    table->Arrange(Layout({"#5C 7H", "8S"}, {}, "#2D", ""));
    const TableSnapshot before = table->Snapshot();
    table->gamePlay->LandFlyingCards();
    EXPECT_EQ(table->Snapshot(), before);
}

TEST_F(UndoTest, EmptyHistoryDoesNothing) {
    table->Arrange(Layout({"#5C 7H", "8S"}, {}, "#2D", ""));
    const TableSnapshot before = table->Snapshot();
    table->undo->UndoState();
    // Refusing an empty history must not start the undo's waiting time, so the undo stays ready
    // and the game stays in Playing. The second that follows would show an effect that came late.
    EXPECT_TRUE(table->undo->IsReadyUndo);
    EXPECT_EQ(table->State(), Enums::StateGame::Playing);
    table->Seconds(1);
    EXPECT_EQ(table->Snapshot(), before);
}

TEST_F(UndoTest, UndoOutsidePlayingDoesNothing) {
    table->Arrange(Layout({"KC"}, {}, "#3D #4D", ""));
    TurnStock(*table);
    table->Settle();
    const TableSnapshot turned = table->Snapshot();
    // A refused undo leaves the table and the single record as they were, so the loop can use them
    // again for each state. The state itself must also survive: a press in GameOver must not bring
    // the game back to Playing.
    for (Enums::StateGame state : {Enums::StateGame::Waiting, Enums::StateGame::GameOver, Enums::StateGame::Start}) {
        table->gameManager->stateGame = state;
        table->undo->UndoState();
        table->Seconds(1);
        EXPECT_EQ(table->Snapshot(), turned) << "state " << static_cast<int>(state);
        EXPECT_EQ(table->undo->states.size(), 1u);
        EXPECT_EQ(table->State(), state);
        EXPECT_TRUE(table->undo->IsReadyUndo);
    }
}

TEST_F(UndoTest, UndoWaitsInWaitingThenPlaysAgainAndIsReadyAFrameLater) {
    table->Arrange(Layout({"KC"}, {}, "#3D #4D", ""));
    TurnStock(*table);
    table->Settle();
    const double start = engine.Time().time;
    table->undo->UndoState();
    EXPECT_EQ(table->State(), Enums::StateGame::Waiting);
    EXPECT_FALSE(table->undo->IsReadyUndo);
    // The cards are back at once; the wait only keeps the player out.
    EXPECT_EQ(table->Snapshot().stock, "#3D #4D");

    // Small frames place the return to Playing closely enough for the 0.003 margin around 0.6
    // seconds. The check above zero rules out a run in which the state did not come back in time.
    const double playing = FineUntil(engine, [&] { return table->State() == Enums::StateGame::Playing; }, 2);
    ASSERT_GT(playing, 0);
    EXPECT_NEAR(playing - start, 0.6, 0.003);
    EXPECT_FALSE(table->undo->IsReadyUndo);
    // One step and no more, which fixes the order of the two changes: the game plays again first,
    // and the undo becomes ready one frame later.
    engine.Step(play_test::kFineFrame);
    EXPECT_TRUE(table->undo->IsReadyUndo);
}

TEST_F(UndoTest, SecondUndoIsRefusedUntilTheFirstHasEnded) {
    table->Arrange(Layout({"KC"}, {}, "#3D #4D #5D", ""));
    // The turns put 5D and then 4D on the waste as two groups, so a second undo would have
    // something to take if it were let through.
    TurnStock(*table);
    TurnStock(*table);
    table->Settle();
    ASSERT_EQ(table->undo->states.size(), 2u);

    table->undo->UndoState();
    EXPECT_EQ(table->undo->states.size(), 1u);
    table->undo->UndoState();
    EXPECT_EQ(table->undo->states.size(), 1u);
    // Half a second is still inside the 0.6 second wait, so this press is refused like the one
    // made at once. The waste then still holds 5D, because the first undo took back 4D alone.
    table->Seconds(0.5f);
    table->undo->UndoState();
    EXPECT_EQ(table->undo->states.size(), 1u);
    EXPECT_EQ(table->Snapshot().waste, "5D");

    table->RunUntil([&] { return table->undo->IsReadyUndo; }, 2);
    table->undo->UndoState();
    EXPECT_EQ(table->undo->states.size(), 0u);
    table->RunUntil([&] { return table->undo->IsReadyUndo; }, 2);
    EXPECT_EQ(table->Snapshot().stock, "#3D #4D #5D");
    EXPECT_EQ(table->Snapshot().waste, "");
}

TEST_F(UndoTest, ManyActionsAreTakenBackNewestFirst) {
    // Each later step leans on an earlier one: 2H must be turned before it can go onto AH, and 6C
    // needs 7H on its new pile. Undoing in another order would therefore not give the tables saved
    // on the way. The last two moves also turn a card, so single records and pairs are mixed.
    table->Arrange(Layout({"#5C 7H", "8S", "#2S 6C"}, {"AH"}, "#3D #2H", "", Enums::ModeGame::Easy, 0));
    std::vector<TableSnapshot> steps{table->Snapshot()};
    auto act = [&](const std::function<void()>& action) {
        action();
        // Settling before the snapshot lets the card land, so an uncovered card is already turned
        // in the saved table.
        table->Settle();
        steps.push_back(table->Snapshot());
    };
    act([&] { TurnStock(*table); });          // 2H to the waste
    act([&] { TapCard(*table, "2H"); });      // onto AH
    act([&] { TapCard(*table, "7H"); });      // onto 8S, turns 5C
    act([&] { TapCard(*table, "6C"); });      // onto 7H, turns 2S
    ASSERT_EQ(table->undo->states.size(), 4u);
    // steps[0] is the arranged table and steps[i] the table after i actions. With five snapshots
    // the loop starts at 3, since undoing action 4 must give the table that action 3 left.
    for (int i = static_cast<int>(steps.size()) - 2; i >= 0; --i) {
        UndoAndSettle(*table);
        const TableSnapshot now = table->Snapshot();
        EXPECT_TRUE(now.SameTable(steps[i])) << "after undoing action " << i + 1 << now.Describe();
        EXPECT_EQ(now.score, steps[i].score);
        // The count stays at its final value through all four undos, so it is compared with the
        // last snapshot and not with steps[i].
        EXPECT_EQ(now.moves, steps.back().moves);
    }
}

TEST_F(UndoTest, RecordKeepsTheCardsCarriedAndThePositionInTheParentsSpace) {
    table->Arrange(Layout({"#5C 9C 8D 7S"}, {}, "#2D", "", Enums::ModeGame::Easy, 25));
    CardBehaviour* nine = table->Card("9C");
    CardBehaviour* eight = table->Card("8D");
    CardBehaviour* seven = table->Card("7S");
    // RecordState picks up the carried cards from this list, so it has to be filled before the
    // call.
    table->helper->cardsMemoryTemp = {eight, seven};
    const Vec3 anchor = table->TableauAnchor(0);
    // The last argument decides the grouping: false opens a new group here, true in the second
    // call adds to the newest one.
    table->undo->RecordState(nine, nine->targetPositionCards, false, Enums::CardPlayingEnums::holderOne,
                             Enums::ResultManager::None, true, false, 25, false);
    // Clearing the list gives the second record no carried cards. It also shows that the first
    // record keeps a copy of its own, since that one is still expected to hold 8D and 7S.
    table->helper->cardsMemoryTemp.clear();
    table->undo->RecordState(seven, seven->targetPositionCards, false, Enums::CardPlayingEnums::holderOne,
                             Enums::ResultManager::None, true, false, 25, true);

    ASSERT_EQ(table->undo->states.size(), 1u);
    const auto& group = table->undo->states.back();
    ASSERT_EQ(group.size(), 2u);
    ASSERT_TRUE(group[0].cardsFollow.has_value());
    EXPECT_EQ(*group[0].cardsFollow, (std::vector<CardBehaviour*>{eight, seven}));
    EXPECT_FALSE(group[1].cardsFollow.has_value());
    // The position is stored relative to the pile's anchor: a card at height 2 on an anchor at
    // height 5 is recorded as -3. The record thus still fits when the anchor has moved, as after a
    // layout switch.
    EXPECT_EQ(group[0].position, nine->targetPositionCards - anchor);
    EXPECT_EQ(group[0].data, nine->GetProperties());
    // history counts records while states counts groups, so two records in one group give 2 and 1.
    EXPECT_EQ(table->undo->history.size(), 2u);
}

TEST_F(UndoTest, RecordOfNoCardIsIgnored) {
    table->Arrange(Layout({"KC"}, {}, "#2D", ""));
    table->undo->RecordState(nullptr, Vec3(), true, Enums::CardPlayingEnums::None, Enums::ResultManager::None, false,
                             false, 0, false);
    // No group is opened either, so a later undo does not spend its turn on an empty one.
    EXPECT_TRUE(table->undo->states.empty());
}

// A layout switch lays the piles out again one frame later. An undo pressed in between
// sends a run flying back while the re-layout is still due: the run's cards must stay on
// their card in the air and the whole run must rest on its old pile at the new layout's
// places, with the table's rules kept in every frame.
class UndoAfterALayoutSwitch : public ArrangedTable, public ::testing::WithParamInterface<const char*> {};

TEST_P(UndoAfterALayoutSwitch, BringsTheRunBackWholeBeforeTheReLayout) {
    table->Arrange(Layout({"#TC 3H 2C", "4S"}, {}, "#3D", "", Enums::ModeGame::Easy, 20));
    const TableSnapshot before = table->Snapshot();
    TapCard(*table, "3H");
    table->Settle();
    ASSERT_EQ(table->Snapshot().tableau[1], "4S 3H 2C");

    // Any value other than "rotation" takes the hand switch. That call sets up the re-layout
    // itself, so no frame may pass there; otherwise the re-layout could run before the undo.
    if (std::string(GetParam()) == "rotation") {
        engine.SetScreenSize(engine.ScreenHeight(), engine.ScreenWidth());
        table->Frames(1);  // the new orientation is seen; the re-layout is due next frame
    } else {
        DialogOptions::OnHandleChanged(true);
    }
    // The case depends on this moment: the undo below must start while ResortCards is still due.
    ASSERT_TRUE(table->gamePlay->IsInvoking("ResortCards"));
    table->undo->UndoState();

    InvariantOptions rules;
    // The layout holds five cards, TC, 3H, 2C, 4S and 3D, not a full deck.
    rules.expectedCards = 5;
    // The check comes before the frame is run, so the table is also judged right after the undo
    // call, before the re-layout has had its turn.
    for (int frame = 0; frame < 60; ++frame) {
        const std::vector<std::string> problems = CheckTableInvariants(rules);
        ASSERT_TRUE(problems.empty()) << "frame " << frame << ": " << problems.front() << table->Snapshot().Describe();
        table->Frames(1);
    }
    table->Settle();
    EXPECT_TRUE(table->Snapshot().SameTable(before)) << table->Snapshot().Describe();
    play_test::ExpectCardsRestOnTheirPiles(*table);
    // The old pile's places are the new layout's.
    EXPECT_EQ(table->Card("TC")->Node()->Position(), table->TableauAnchor(0));
}

INSTANTIATE_TEST_SUITE_P(Switches, UndoAfterALayoutSwitch, ::testing::Values("rotation", "hand"));

class UndoLimitTest : public ArrangedTable {
protected:
    // Fills the history with single-record groups whose scores count 1, 2, 3, ...
    void Record(int groups) {
        // The layout has to be arranged first and must contain KC. The card itself does not move;
        // the records just fill the history, and the score in each tells later which groups were
        // dropped.
        CardBehaviour* card = table->Card("KC");
        for (int i = 1; i <= groups; ++i)
            table->undo->RecordState(card, card->targetPositionCards, false, Enums::CardPlayingEnums::holderOne,
                                     Enums::ResultManager::None, true, false, i, false);
    }
};

TEST_F(UndoLimitTest, OnlyTheNewestHundredActionsAreKept) {
    table->Arrange(Layout({"KC"}, {}, "#2D", ""));
    Record(101);
    ASSERT_EQ(table->undo->states.size(), 100u);
    // Record 101 pushed out the group with score 1, so the oldest one left counts 2.
    EXPECT_EQ(table->undo->states.front().front().Score, 2);
    EXPECT_EQ(table->undo->states.back().front().Score, 101);
}

TEST_F(UndoLimitTest, AtTheLimitAMoveThatTurnsACardDropsTwoOldGroups) {
    table->Arrange(Layout({"#5C 7H", "8S", "KC"}, {}, "#2D", "", Enums::ModeGame::Easy, 0));
    Record(100);
    TapCard(*table, "7H");
    table->Settle();
    // With 100 groups stored, the record for 7H drops score 1 and opens a new group, which makes
    // 100 again. The record for 5C then meets the limit too, drops score 2 and joins the newest
    // group, so 99 remain and the oldest counts 3.
    ASSERT_EQ(table->undo->states.size(), 99u);
    EXPECT_EQ(table->undo->states.front().front().Score, 3);
    // Groups are dropped from the front, so the move's own pair stays whole.
    EXPECT_EQ(table->undo->states.back().size(), 2u);
    EXPECT_EQ(table->undo->states.back().front().card, table->Card("7H"));
}

TEST_F(UndoLimitTest, ThreeCardTurnAtTheLimitKeepsItsThreeRecordsInOneGroup) {
    table->Arrange(Layout({"KC"}, {}, "#2C #3D #4D #5D", "", Enums::ModeGame::Hard, 0));
    Record(100);
    TurnStock(*table);
    // The first two records each drop the oldest group before they are written.
    ASSERT_EQ(table->undo->states.size(), 99u);
    // The third record finds 99 groups, below the limit, so it drops nothing and joins the other
    // two.
    EXPECT_EQ(table->undo->states.back().size(), 3u);
}

}  // namespace
