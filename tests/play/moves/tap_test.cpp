// Tapping cards through the engine's pointer input: which pile a tapped card goes to, and
// the taps that do nothing.

#include "core/contains.h"
#include "play/moves/moves_fixture.h"

namespace {

struct TapCase {
    const char* name;
    TableLayout layout;
    const char* card;
    TableSnapshot expected;  // only the piles named in `check` are compared
    std::vector<int> check;  // tableau k, or foundation 10 + k
};

void PrintTo(const TapCase& c, std::ostream* os) { *os << c.name; }

TableSnapshot Piles(std::vector<std::pair<int, std::string>> piles) {
    TableSnapshot s;
    for (auto& [k, text] : piles) (k < 10 ? s.tableau[k] : s.foundations[k - 10]) = text;
    return s;
}

class TapOrderTest : public MovesTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TapOrderTest, ATappedCardGoesToTheFirstFoundationThatTakesItElseToTheFirstTableauPile) {
    const TapCase& c = GetParam();
    Lay(c.layout);
    table->TapCard(Card(c.card));
    table->Settle();
    const TableSnapshot after = table->Snapshot();
    for (int k : c.check) {
        if (k < 10)
            EXPECT_EQ(after.tableau[k], c.expected.tableau[k]) << "tableau " << k + 1;
        else
            EXPECT_EQ(after.foundations[k - 10], c.expected.foundations[k - 10]) << "foundation " << k - 9;
    }
    EXPECT_FALSE(IsShaking(Card(c.card)));
    EXPECT_EQ(Contains::Moves(), 1);
    EXPECT_TRUE(TableAtRest());
}

INSTANTIATE_TEST_SUITE_P(
    Order, TapOrderTest,
    ::testing::Values(
        TapCase{"FoundationBeforeTableau", {.tableau = {"2H", "3S"}, .foundations = {"AH"}}, "2H",
                Piles({{10, "AH 2H"}, {1, "3S"}, {0, ""}}), {10, 1, 0}},
        TapCase{"AceFromTheWasteToTheFirstEmptyFoundation", {.foundations = {"AC", "", ""}, .waste = "AH"}, "AH",
                Piles({{10, "AC"}, {11, "AH"}, {12, ""}}), {10, 11, 12}},
        TapCase{"OfTwoFittingFoundationsTheLowerNumbered", {.tableau = {"AD"}}, "AD",
                Piles({{10, "AD"}, {11, ""}}), {10, 11}},
        // Pile 2 holds only a face-down card: not empty, so not for the king (the landing
        // turns that card).
        TapCase{"KingToTheLowestEmptyPile", {.tableau = {"#3C 5S KD", "#4H", "", "", ""}}, "KD",
                Piles({{0, "#3C 5S"}, {1, "4H"}, {2, "KD"}, {3, ""}}), {0, 1, 2, 3}},
        TapCase{"OfTwoFittingPilesTheLowerNumbered", {.tableau = {"", "", "TC", "TS", "9H"}}, "9H",
                Piles({{2, "TC 9H"}, {3, "TS"}, {4, ""}}), {2, 3, 4}},
        TapCase{"ARunGoesWithItsCard", {.tableau = {"#3C 9H 8S 7D", "TS"}}, "9H",
                Piles({{0, "3C"}, {1, "TS 9H 8S 7D"}}), {0, 1}},
        // The five fits the foundation, but the four lies on it.
        TapCase{"ACardUnderARunNeverGoesToAFoundation",
                {.tableau = {"5D 4S", "6C"}, .foundations = {"AD 2D 3D 4D"}}, "5D",
                Piles({{0, ""}, {1, "6C 5D 4S"}, {10, "AD 2D 3D 4D"}}), {0, 1, 10}},
        TapCase{"WasteToTableau", {.tableau = {"TS"}, .waste = "3C 9H"}, "9H", Piles({{0, "TS 9H"}}), {0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MovesTest, ATapOnATableauCardSentToAFoundationTurnsTheUncoveredCardAtOnce) {
    TableLayout layout;
    layout.tableau[0] = "#7S 2H";
    layout.foundations[0] = "AH";
    Lay(layout);
    table->TapCard(Card("2H"));
    ASSERT_EQ(Card("2H")->Node()->Parent(), table->movingHolder);  // still in the air
    EXPECT_TRUE(Card("7S")->IsUnlocked());
    EXPECT_EQ(Contains::Score, Contains::ScoreMoveCards + Contains::ScoreMoveCards);
    table->Settle();
    EXPECT_EQ(Contains::Score, 10);  // the landing turns nothing more
    EXPECT_TRUE(TableAtRest());
}

TEST_F(MovesTest, AWasteCardTappedToAFoundationLeavesTheWasteLaidOutAgain) {
    TableLayout layout;
    layout.foundations[0] = "AS";
    layout.waste = "9D TC JD QC 2S";
    Lay(layout);
    const Vec3 topOfTheFan = Card("2S")->Node()->Position();
    table->TapCard(Card("2S"));
    table->Settle();
    EXPECT_EQ(table->Snapshot().waste, "9D TC JD QC");
    EXPECT_EQ(Card("QC")->Node()->Position(), topOfTheFan);  // the fan moved up by one
    EXPECT_EQ(table->Snapshot().foundations[0], "AS 2S");
    EXPECT_TRUE(TableAtRest());
}

// ---- taps that move nothing

struct StillCase {
    const char* name;
    const char* card;
    bool reacts;              // counts a move and shakes
    const char* over = nullptr;  // the card that covers most of it
};

void PrintTo(const StillCase& c, std::ostream* os) { *os << c.name; }

class TapWithoutMoveTest : public MovesTest, public ::testing::WithParamInterface<StillCase> {};

TEST_P(TapWithoutMoveTest, ACardWithNowhereToGoOrThatMayNotMoveStaysPut) {
    const StillCase& c = GetParam();
    TableLayout layout;
    layout.tableau[0] = "#4C 9H";
    layout.tableau[1] = "3S";
    layout.tableau[2] = "5D";
    layout.foundations[0] = "AH 2H";  // the two would fit the three of spades
    layout.foundations[1] = "AC";     // the ace could go to an empty foundation
    layout.stock = "#6S #7D";
    layout.waste = "2C 8H";  // the two of clubs would fit the ace of clubs
    Lay(layout);
    const TableSnapshot before = table->Snapshot();
    CardBehaviour* card = Card(c.card);
    table->TapAt(c.over ? PointBeside(card, Card(c.over)) : table->GrabPoint(card));
    EXPECT_EQ(IsShaking(card), c.reacts);
    table->Settle();
    const TableSnapshot after = table->Snapshot();
    EXPECT_TRUE(after.SameTable(before)) << after.Describe();
    EXPECT_EQ(after.score, before.score);
    EXPECT_EQ(after.moves, before.moves + (c.reacts ? 1 : 0));
    EXPECT_EQ(UndoGroups(), 0u);
    EXPECT_TRUE(TableAtRest());
}

INSTANTIATE_TEST_SUITE_P(Cases, TapWithoutMoveTest,
                         ::testing::Values(StillCase{"NoPileTakesIt", "9H", true},
                                           StillCase{"FoundationTopCardThatFitsATableauPile", "2H", true},
                                           StillCase{"FoundationAceNextToAnEmptyFoundation", "AC", true},
                                           StillCase{"FaceDownTableauCard", "4C", false},
                                           StillCase{"SecondWasteCard", "2C", false, "8H"},
                                           StillCase{"StockTopCard", "7D", false},
                                           StillCase{"StockBottomCard", "6S", false, "7D"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MovesTest, ATapThatFindsNoPileShakesTheCardBriefly) {
    TableLayout layout;
    layout.tableau[0] = "9H";
    Lay(layout);
    CardBehaviour* nine = Card("9H");
    table->TapCard(nine);
    EXPECT_TRUE(IsShaking(nine));
    table->Seconds(0.1f);
    EXPECT_FALSE(IsShaking(nine));
}

// ---- the click at the end of a drag

TEST_F(MovesTest, TheClickThatEndsADragOnlyClearsTheDragFlag) {
    TableLayout layout;
    layout.tableau[0] = "9H";
    layout.tableau[1] = "TS";
    Lay(layout);
    CardBehaviour* nine = Card("9H");
    // Dropped far from every pile: had the release's click acted as a tap, the nine would
    // have gone onto the ten.
    DragCardTo(nine, TableauSlot(6) + Vec3(0, -4.0f, 0));
    EXPECT_FALSE(nine->IsDrag);
    table->Settle();
    EXPECT_EQ(table->Snapshot().tableau[0], "9H");
    EXPECT_EQ(Contains::Moves(), 1);
    // The next tap acts.
    table->TapCard(nine);
    table->Settle();
    EXPECT_EQ(table->Snapshot().tableau[1], "TS 9H");
    EXPECT_EQ(Contains::Moves(), 2);
}

TEST_F(MovesTest, AClickWithTheDragFlagSetOnlyClearsIt) {
    TableLayout layout;
    layout.tableau[0] = "9H";
    layout.tableau[1] = "TS";
    Lay(layout);
    CardBehaviour* nine = Card("9H");
    nine->IsDrag = true;
    nine->HandleClick();
    EXPECT_FALSE(nine->IsDrag);
    table->Settle();
    EXPECT_EQ(table->Snapshot().tableau[0], "9H");
    EXPECT_EQ(Contains::Moves(), 0);
    nine->HandleClick();
    table->Settle();
    EXPECT_EQ(table->Snapshot().tableau[1], "TS 9H");
}

// A drag on a card that did not react (face down, or outside play) must not swallow the
// first tap on it later.
TEST_F(MovesTest, AfterADragOnAFaceDownCardItsFirstTapActsOnceItIsTurned) {
    TableLayout layout;
    layout.tableau[0] = "#9H";
    layout.tableau[1] = "TS";
    Lay(layout);
    CardBehaviour* nine = Card("9H");
    DragCardTo(nine, TableauSlot(1));
    EXPECT_FALSE(nine->IsDrag);
    EXPECT_EQ(table->Snapshot().tableau[0], "#9H");
    table->tableau->UnlockLastCards();
    table->TapCard(nine);
    table->Settle();
    EXPECT_EQ(table->Snapshot().tableau[1], "TS 9H");
}

// ---- the collection's form of the tap

TEST_F(MovesTest, SendingACardUnderOthersToTheFoundationsReportsFalseAndChangesNothing) {
    TableLayout layout;
    layout.tableau[0] = "2H 9S";
    layout.foundations[0] = "AH";
    Lay(layout);
    const TableSnapshot before = table->Snapshot();
    EXPECT_FALSE(Card("2H")->DoUpdateResultRegions());
    table->Settle();
    EXPECT_EQ(table->Snapshot(), before);
    EXPECT_EQ(UndoGroups(), 0u);
    EXPECT_TRUE(TableAtRest());
}

TEST_F(MovesTest, SendingATopCardToTheFoundationsMovesItWithoutCountingAMove) {
    TableLayout layout;
    layout.tableau[0] = "#5C 2H";
    layout.foundations[2] = "AH";
    Lay(layout);
    EXPECT_TRUE(Card("2H")->DoUpdateResultRegions());
    EXPECT_FALSE(Card("5C")->IsUnlocked());  // turned at the landing
    table->Settle();
    const TableSnapshot after = table->Snapshot();
    EXPECT_EQ(after.foundations[2], "AH 2H");
    EXPECT_EQ(after.tableau[0], "5C");
    EXPECT_EQ(after.score, 10);
    EXPECT_EQ(after.moves, 0);
    EXPECT_TRUE(TableAtRest());
}

TEST_F(MovesTest, SendingAFoundationOrWasteCardThroughTheCollectionsFormMovesNothing) {
    TableLayout layout;
    layout.foundations[0] = "AH";
    layout.waste = "AS";
    Lay(layout);
    const TableSnapshot before = table->Snapshot();
    EXPECT_FALSE(Card("AH")->DoUpdateResultRegions());
    EXPECT_FALSE(Card("AS")->DoUpdateResultRegions());
    table->Settle();
    EXPECT_EQ(table->Snapshot(), before);
}

}  // namespace

// ---- a tap while another card is still flying

namespace {

TEST_F(MovesTest, ATapWhileAnotherCardFliesLandsThatCardFirstSoTheTapSeesTheTurnedCard) {
    TableLayout layout;
    layout.tableau[0] = "#5S QH";
    layout.tableau[1] = "KS";
    layout.waste = "4H";
    Lay(layout);
    table->TapCard(Card("QH"));  // onto the king; the five is turned when it lands
    ASSERT_EQ(Card("QH")->Node()->Parent(), table->movingHolder);
    table->TapCard(Card("4H"));
    table->Settle();
    const TableSnapshot after = table->Snapshot();
    EXPECT_EQ(after.tableau[0], "5S 4H");
    EXPECT_EQ(after.tableau[1], "KS QH");
    EXPECT_EQ(after.score, Contains::ScoreMoveCards + Contains::ScoreMoveCards);  // the turn, then the waste card
    EXPECT_EQ(after.moves, 2);
    ASSERT_EQ(UndoGroups(), 2u);
    EXPECT_EQ(table->undo->states[0].size(), 2u);  // the queen's move and the turn of the five
    EXPECT_TRUE(TableAtRest());
}

}  // namespace
