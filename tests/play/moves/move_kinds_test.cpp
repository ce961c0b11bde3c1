// Every kind of move, by drag and by tap: its score, its undo record, its landing, and what
// the landing turns and checks.

#include "core/contains.h"
#include "platform/ui/text_view.h"
#include "play/moves/moves_fixture.h"
#include "ui/hud_system.h"

namespace {

using CP = Enums::CardPlayingEnums;
using RM = Enums::ResultManager;

enum class Gesture { Drag, Tap };

// Exactly one of toTableau and toFoundation is an index, the other is -1. A tap has no target of
// its own: the game picks the pile, and the expected texts show whether it chose the intended one.
struct MoveCase {
    const char* name;
    TableLayout layout;
    const char* card;
    Gesture gesture;
    int toTableau;     // -1: to a foundation
    int toFoundation;  // -1: to a tableau pile
    int scoreAfter;
    // The record of the move.
    CP fromTableau;
    // At most one of fromTableau, fromFoundation and fromWaste names a source. For a card from the
    // waste both enums stay at None.
    RM fromFoundation;
    bool fromWaste;
    // The piles after the move: {tableau k or foundation 10 + k, text}.
    std::vector<std::pair<int, std::string>> piles;
};

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

// Takes the layout by value, so the score is set on a copy and the constants below can be shared
// by several cases.
TableLayout With(TableLayout layout, int score) {
    layout.score = score;
    return layout;
}

// Piles that are not named stay empty. The layouts are chosen so that the card to be moved has one
// fitting target, which lets a drag and a tap share a layout and an expected result.
const TableLayout kWasteNineAndTen = {.tableau = {"TS"}, .waste = "9H"};
const TableLayout kWasteTwoAndAce = {.foundations = {"AH"}, .waste = "2H"};
const TableLayout kTableauTwoAndAce = {.tableau = {"", "", "2H"}, .foundations = {"AH"}};
const TableLayout kNineAndTen = {.tableau = {"9H", "TS"}};
const TableLayout kFoundationTwoAndThree = {.tableau = {"3S"}, .foundations = {"AH 2H"}};
const TableLayout kLoneAce = {.tableau = {"KC"}, .foundations = {"AH"}};

class MoveKindTest : public MovesTest, public ::testing::WithParamInterface<MoveCase> {
protected:
    void Play(const MoveCase& c) {
        CardBehaviour* card = Card(c.card);
        if (c.gesture == Gesture::Tap) {
            table->TapCard(card);
            return;
        }
        // Only a drag uses the target indices. A negative toTableau means that toFoundation holds
        // the one to use.
        DragCardTo(card, c.toTableau >= 0 ? TableauSlot(c.toTableau) : FoundationSlot(c.toFoundation));
    }
};

TEST_P(MoveKindTest, ScoresTheMoveRecordsItFirstLandsItAndUndoesBackToTheStart) {
    const MoveCase& c = GetParam();
    Lay(c.layout);
    const TableSnapshot before = table->Snapshot();
    CardBehaviour* card = Card(c.card);
    // Kept to show further down that the card's resting place really changed with the move.
    const Vec3 restBefore = card->targetPositionCards;

    Play(c);
    table->Settle();

    // The score, stored and shown.
    EXPECT_EQ(Contains::Score, c.scoreAfter);
    EXPECT_EQ(table->hud->UIScoreDisplay[0]->text, "Score: " + std::to_string(c.scoreAfter));
    EXPECT_EQ(Contains::Moves(), 1);
    // The piles.
    const TableSnapshot after = table->Snapshot();
    for (const auto& [pile, text] : c.piles) {
        // Numbers from 10 stand for foundations: 12 is index 2, which the message calls
        // "foundation 3", hence the minus 9.
        if (pile < 10)
            EXPECT_EQ(after.tableau[pile], text) << "tableau " << pile + 1;
        else
            EXPECT_EQ(after.foundations[pile - 10], text) << "foundation " << pile - 9;
    }
    EXPECT_TRUE(card->IsCardUseForPlaying());
    EXPECT_TRUE(TableAtRest());

    // One new group with one record made before the move.
    ASSERT_EQ(UndoGroups(), 1u);
    ASSERT_EQ(NewestGroup().size(), 1u);
    const History& record = NewestGroup().front();
    EXPECT_EQ(record.card, card);
    EXPECT_EQ(record.HolderPlay, c.fromTableau);
    EXPECT_EQ(record.HolderResult, c.fromFoundation);
    EXPECT_EQ(record.IsCardOnHint, c.fromWaste);
    EXPECT_EQ(record.IsOnShowerCard, c.fromWaste);
    EXPECT_TRUE(record.IsCardUnlock);
    // The record keeps the score from before the move, 20 in most cases, and not the points that
    // were gained or lost.
    EXPECT_EQ(record.Score, c.layout.score);
    // A card that moves alone leaves the optional unset; it does not hold an empty list.
    EXPECT_FALSE(record.cardsFollow.has_value());
    EXPECT_NE(card->targetPositionCards, restBefore);

    // The record brings the table back exactly.
    table->undo->UndoState();
    // The undo takes several frames, and the table can only be compared once it reports that it is
    // ready again.
    ASSERT_TRUE(table->RunUntil([&] { return table->undo->IsReadyUndo; }, 2.0f));
    table->Settle();
    EXPECT_TRUE(table->Snapshot().SameTable(before)) << table->Snapshot().Describe();
    // Because the score is stored whole, the undo is exact even where the limits cut it. In
    // "LossStopsAtZero" the score goes from 4 to 0, and giving back the ten points of the loss
    // would end at 10 instead of 4.
    EXPECT_EQ(Contains::Score, c.layout.score);
    EXPECT_TRUE(TableAtRest());
}

constexpr CP kNoPile = CP::None;
constexpr RM kNoFoundation = RM::None;

// From 20 points, waste to tableau gives 25, waste to foundation 30, tableau to foundation 25,
// tableau to tableau 20, and foundation to tableau 10. At the limits, 4 - 10 stops at 0 and 99998
// + 5 stops at 99999. An ace moved from one foundation to another gains five again.
INSTANTIATE_TEST_SUITE_P(
    Kinds, MoveKindTest,
    ::testing::Values(
        MoveCase{"WasteToTableauByDrag", With(kWasteNineAndTen, 20), "9H", Gesture::Drag, 0, -1, 25, kNoPile,
                 kNoFoundation, true, {{0, "TS 9H"}}},
        MoveCase{"WasteToTableauByTap", With(kWasteNineAndTen, 20), "9H", Gesture::Tap, 0, -1, 25, kNoPile,
                 kNoFoundation, true, {{0, "TS 9H"}}},
        MoveCase{"WasteToFoundationByDrag", With(kWasteTwoAndAce, 20), "2H", Gesture::Drag, -1, 0, 30, kNoPile,
                 kNoFoundation, true, {{10, "AH 2H"}}},
        MoveCase{"WasteToFoundationByTap", With(kWasteTwoAndAce, 20), "2H", Gesture::Tap, -1, 0, 30, kNoPile,
                 kNoFoundation, true, {{10, "AH 2H"}}},
        MoveCase{"TableauToFoundationByDrag", With(kTableauTwoAndAce, 20), "2H", Gesture::Drag, -1, 0, 25,
                 CP::holderThree, kNoFoundation, false, {{10, "AH 2H"}, {2, ""}}},
        MoveCase{"TableauToFoundationByTap", With(kTableauTwoAndAce, 20), "2H", Gesture::Tap, -1, 0, 25,
                 CP::holderThree, kNoFoundation, false, {{10, "AH 2H"}, {2, ""}}},
        MoveCase{"TableauToTableauByDrag", With(kNineAndTen, 20), "9H", Gesture::Drag, 1, -1, 20, CP::holderOne,
                 kNoFoundation, false, {{1, "TS 9H"}, {0, ""}}},
        MoveCase{"TableauToTableauByTap", With(kNineAndTen, 20), "9H", Gesture::Tap, 1, -1, 20, CP::holderOne,
                 kNoFoundation, false, {{1, "TS 9H"}, {0, ""}}},
        MoveCase{"FoundationToTableauCostsTen", With(kFoundationTwoAndThree, 20), "2H", Gesture::Drag, 0, -1, 10,
                 kNoPile, RM::holderOne, false, {{0, "3S 2H"}, {10, "AH"}}},
        MoveCase{"AceFromFoundationToEmptyFoundation", With(kLoneAce, 20), "AH", Gesture::Drag, -1, 2, 25, kNoPile,
                 RM::holderOne, false, {{10, ""}, {12, "AH"}}},
        MoveCase{"LossStopsAtZero", With(kFoundationTwoAndThree, 4), "2H", Gesture::Drag, 0, -1, 0, kNoPile,
                 RM::holderOne, false, {{0, "3S 2H"}}},
        MoveCase{"GainStopsAtTheTopByDrag", With(kWasteTwoAndAce, 99999), "2H", Gesture::Drag, -1, 0, 99999,
                 kNoPile, kNoFoundation, true, {{10, "AH 2H"}}},
        MoveCase{"GainStopsAtTheTopByTap", With(kTableauTwoAndAce, 99998), "2H", Gesture::Tap, -1, 0, 99999,
                 CP::holderThree, kNoFoundation, false, {{10, "AH 2H"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- a move that uncovers a face-down card

struct UncoverCase {
    const char* name;
    Gesture gesture;
    bool toFoundation;
    bool turnsAtOnce;  // a tap onto a foundation turns the card before the landing
    int scoreAfter;
};

void PrintTo(const UncoverCase& c, std::ostream* os) { *os << c.name; }

class UncoverTest : public MovesTest, public ::testing::WithParamInterface<UncoverCase> {};

TEST_P(UncoverTest, TheUncoveredCardTurnsWithFivePointsInTheMovesUndoGroup) {
    const UncoverCase& c = GetParam();
    TableLayout layout;
    layout.tableau[0] = "#5C 9H";
    layout.tableau[1] = "TS";
    // Up to the eight only when the nine is to go there, so a tap picks the ten otherwise.
    layout.foundations[0] = c.toFoundation ? "AH 2H 3H 4H 5H 6H 7H 8H" : "AH 2H 3H 4H 5H 6H 7H";
    // A card in the stock keeps the checks for an empty stock and waste out of this test, and
    // since it is face down, the five is not the last hidden card.
    layout.stock = "#QD";
    Lay(layout);
    const TableSnapshot before = table->Snapshot();
    CardBehaviour* nine = Card("9H");
    CardBehaviour* five = Card("5C");

    if (c.gesture == Gesture::Tap) {
        table->TapCard(nine);
    } else {
        DragCardTo(nine, c.toFoundation ? FoundationSlot(0) : TableauSlot(1));
    }
    // Holds for both gestures: neither the tap nor the release waits for the flight to end.
    ASSERT_EQ(nine->Node()->Parent(), table->movingHolder);  // still in the air
    EXPECT_EQ(five->IsUnlocked(), c.turnsAtOnce);
    table->Settle();

    EXPECT_TRUE(five->IsUnlocked());
    EXPECT_EQ(Contains::Score, c.scoreAfter);
    ASSERT_EQ(UndoGroups(), 1u);
    // The move comes first and the turn second, also when a tap turns the card before the landing.
    // One undo therefore takes back both.
    ASSERT_EQ(NewestGroup().size(), 2u);
    EXPECT_EQ(NewestGroup()[0].card, nine);
    const History& turn = NewestGroup()[1];
    EXPECT_EQ(turn.card, five);
    EXPECT_EQ(turn.HolderPlay, CP::None);
    EXPECT_EQ(turn.HolderResult, RM::None);
    EXPECT_FALSE(turn.IsCardOnHint);
    // The record describes the card before the turn, when it was still face down.
    EXPECT_FALSE(turn.IsCardUnlock);
    // The score between the two steps. On a foundation the move brings it to 5 and the turn to 10,
    // so the turn's record holds 5; on a tableau pile the move gives nothing and it holds 0.
    EXPECT_EQ(turn.Score, c.scoreAfter - Contains::ScoreMoveCards);
    EXPECT_TRUE(TableAtRest());

    table->undo->UndoState();
    ASSERT_TRUE(table->RunUntil([&] { return table->undo->IsReadyUndo; }, 2.0f));
    table->Settle();
    EXPECT_TRUE(table->Snapshot().SameTable(before));
    EXPECT_EQ(Contains::Score, 0);
    EXPECT_FALSE(five->IsUnlocked());
}

INSTANTIATE_TEST_SUITE_P(Moves, UncoverTest,
                         ::testing::Values(UncoverCase{"DragToTableau", Gesture::Drag, false, false, 5},
                                           UncoverCase{"DragToFoundation", Gesture::Drag, true, false, 10},
                                           UncoverCase{"TapToTableau", Gesture::Tap, false, false, 5},
                                           UncoverCase{"TapToFoundation", Gesture::Tap, true, true, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the checks after a landing

TEST_F(MovesTest, ALandingWithStockAndWasteEmptyRunsTheLoseCheck) {
    TableLayout layout;
    layout.tableau[0] = "#2S 9H";
    layout.tableau[1] = "TS";
    layout.tableau[2] = "#3D 8D";
    table->Arrange(layout);  // no stock, no waste
    DragCardTo(Card("9H"), TableauSlot(1));
    table->Settle();
    table->Frames(2);
    EXPECT_EQ(table->State(), Enums::StateGame::GameOver);  // nothing left to play
}

// The same piles as in the test before, so the queen on the waste is the only difference between a
// lost game and one that goes on.
TEST_F(MovesTest, ALandingWithACardLeftOnTheWasteRunsNoLoseCheck) {
    TableLayout layout;
    layout.tableau[0] = "#2S 9H";
    layout.tableau[1] = "TS";
    layout.tableau[2] = "#3D 8D";
    layout.waste = "QC";  // unplayable, but the game goes on while the waste holds a card
    Lay(layout);
    DragCardTo(Card("9H"), TableauSlot(1));
    table->Settle();
    table->Frames(2);
    EXPECT_EQ(table->State(), Enums::StateGame::Playing);
}

TEST_F(MovesTest, ALandingThatTurnsTheLastFaceDownCardWinsAndCollectsTheTableau) {
    TableLayout layout;
    layout.tableau[0] = "#AC 9H";
    layout.tableau[1] = "TS";
    table->Arrange(layout);  // no stock, no waste
    DragCardTo(Card("9H"), TableauSlot(1));
    table->Settle();
    EXPECT_EQ(table->State(), Enums::StateGame::GameOver);
    // The state is GameOver after a loss as well. The ace arriving on the foundation is what shows
    // that the game was won.
    ASSERT_TRUE(table->RunUntil([&] { return table->Snapshot().foundations[0] == "AC"; }, 3.0f));
}

TEST_F(MovesTest, EveryLandingPlaysTheDrawSound) {
    TableLayout layout;
    layout.tableau[0] = "9H";
    layout.tableau[1] = "TS";
    Lay(layout);
    // Counted from here, so that draw sounds played before the drag do not matter.
    const int before = table->Audio().OneShotCount("Draw");
    DragCardTo(Card("9H"), TableauSlot(1));
    EXPECT_EQ(table->Audio().OneShotCount("Draw"), before);  // not before it lands
    table->Settle();
    EXPECT_EQ(table->Audio().OneShotCount("Draw"), before + 1);
}

}  // namespace
