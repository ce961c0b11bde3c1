// Dragging cards through the engine's pointer input: where a release lands, which pile
// wins, what a refused drop does, and what a drag start counts.

#include "core/contains.h"
#include "play/moves/moves_fixture.h"

namespace {

using StateGame = Enums::StateGame;

// ---- the drop box

struct BoxCase {
    // Becomes the last part of the test's name through the generator lambda at the instantiation,
    // so it must be unique within the suite and made of letters, digits and underscores only.
    const char* name;
    Vec3 offset;  // from the pile's next slot to the card at the release
    bool taken;
};

// GoogleTest finds this by argument-dependent lookup, so a failing case prints its name instead of
// the struct's raw bytes.
void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

class DropBoxTest : public MovesTest, public ::testing::WithParamInterface<BoxCase> {
protected:
    void SetUp() override {
        MovesTest::SetUp();
        TableLayout layout;
        // Rank and suit fit in both tests: the red nine goes on the black ten, the two of clubs on
        // its ace. That leaves the distance from the slot as the one thing that decides between
        // taken and refused.
        layout.tableau[0] = "TS";
        layout.tableau[3] = "9H";
        layout.foundations[0] = "AC";
        layout.tableau[5] = "2C";
        Lay(layout);
    }
};

// Exactly on the edge is outside: the four comparisons are strict.
TEST_P(DropBoxTest, ATableauPileTakesACardOnlyStrictlyInsideTheBoxAroundItsNextSlot) {
    const BoxCase& c = GetParam();
    CardBehaviour* nine = Card("9H");
    // Read before the call, because a card that is taken moves the pile's next slot further down.
    const Vec3 slot = TableauSlot(0);
    // The check is called directly, without a pointer gesture, so 0.749 and 0.75 reach the
    // comparison as they are and are not blurred by rounding to the camera's pixels.
    EXPECT_EQ(nine->DoCheckOnPlayingCards(Pile(0), slot + c.offset), c.taken);
    table->Settle();
    EXPECT_EQ(table->Snapshot().tableau[0], c.taken ? "TS 9H" : "TS");
    EXPECT_TRUE(TableAtRest());
}

TEST_P(DropBoxTest, AFoundationTakesACardOnlyStrictlyInsideTheBoxAroundItsNextSlot) {
    const BoxCase& c = GetParam();
    CardBehaviour* two = Card("2C");
    const Vec3 slot = FoundationSlot(0);
    EXPECT_EQ(two->DoCheckOnResultCards(Foundation(0), slot + c.offset), c.taken);
    table->Settle();
    EXPECT_EQ(table->Snapshot().foundations[0], c.taken ? "AC 2C" : "AC");
    EXPECT_TRUE(TableAtRest());
}

// The box reaches 0.75 to each side of the slot and 1.0 above and below it. Each edge is tried at
// its exact value and 0.001 inside it. The corner case (0.74, -0.99) shows that the two axes are
// checked separately: it lies well outside an ellipse with the same half-widths, yet it is taken.
INSTANTIATE_TEST_SUITE_P(Edges, DropBoxTest,
                         ::testing::Values(BoxCase{"OnTheSlot", {0, 0, 0}, true},
                                           BoxCase{"JustInsideRight", {0.749f, 0, 0}, true},
                                           BoxCase{"JustInsideLeft", {-0.749f, 0, 0}, true},
                                           BoxCase{"JustInsideAbove", {0, 0.999f, 0}, true},
                                           BoxCase{"JustInsideBelow", {0, -0.999f, 0}, true},
                                           BoxCase{"InsideTheCorner", {0.74f, -0.99f, 0}, true},
                                           BoxCase{"OnTheRightEdge", {0.75f, 0, 0}, false},
                                           BoxCase{"OnTheLeftEdge", {-0.75f, 0, 0}, false},
                                           BoxCase{"OnTheTopEdge", {0, 1.0f, 0}, false},
                                           BoxCase{"OnTheBottomEdge", {0, -1.0f, 0}, false},
                                           BoxCase{"FarAway", {3.0f, 3.0f, 0}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct GestureBoxCase {
    const char* name;
    Vec3 offset;
    bool taken;
};

void PrintTo(const GestureBoxCase& c, std::ostream* os) { *os << c.name; }

class DropBoxGestureTest : public MovesTest, public ::testing::WithParamInterface<GestureBoxCase> {};

// Runs the whole path of press, move and release, where the card must also leave its old pile. The
// cases keep 0.02 to 0.03 away from the edges, since positions that pass through pixels are not
// exact.
TEST_P(DropBoxGestureTest, AReleaseNearTheNextSlotDropsThereAndOneJustOutsideFliesBack) {
    const GestureBoxCase& c = GetParam();
    TableLayout layout;
    layout.tableau[0] = "TS";
    layout.tableau[3] = "9H";
    Lay(layout);
    DragCardTo(Card("9H"), TableauSlot(0) + c.offset);
    table->Settle();
    EXPECT_EQ(table->Snapshot().tableau[0], c.taken ? "TS 9H" : "TS");
    // The source pile is checked as well, so a card listed in both piles or in neither would fail.
    EXPECT_EQ(table->Snapshot().tableau[3], c.taken ? "" : "9H");
    EXPECT_TRUE(TableAtRest());
}

// Through the camera's pixels, a hair off the edges.
INSTANTIATE_TEST_SUITE_P(Edges, DropBoxGestureTest,
                         ::testing::Values(GestureBoxCase{"InsideRight", {0.73f, 0, 0}, true},
                                           GestureBoxCase{"InsideLeftBelow", {-0.73f, -0.97f, 0}, true},
                                           GestureBoxCase{"InsideAbove", {0, 0.97f, 0}, true},
                                           GestureBoxCase{"OutsideRight", {0.77f, 0, 0}, false},
                                           GestureBoxCase{"OutsideBelow", {0, -1.03f, 0}, false},
                                           GestureBoxCase{"OutsideAbove", {0.2f, 1.03f, 0}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// In an empty pile the first card rests on the anchor itself. The release at (0.2, -0.3) from it
// lies inside the box, and the king must then snap to the anchor and not stay where it was let go.
TEST_F(MovesTest, AKingDroppedOnTheAnchorOfAnEmptyPileLiesThere) {
    TableLayout layout;
    layout.tableau[0] = "#4C KH";
    Lay(layout);
    DragCardTo(Card("KH"), table->TableauAnchor(2) + Vec3(0.2f, -0.3f, 0));
    table->Settle();
    EXPECT_EQ(table->Snapshot().tableau[2], "KH");
    EXPECT_EQ(Card("KH")->Node()->Position(), table->TableauAnchor(2));
    EXPECT_TRUE(TableAtRest());
}

// ---- the order of the piles

// When the release lies in the boxes of several piles that all accept the card, the first
// of tableau one to seven, then foundations one to four, takes it.
TEST_F(MovesTest, OfTwoEmptyTableauPilesUnderTheCardTheLowerNumberedTakesAKing) {
    TableLayout layout;
    layout.tableau[0] = "KD";
    Lay(layout);
    const Vec3 place{0.0f, -2.5f, 0};
    // Both piles are empty, so moving their anchors after the layout shifts no cards. Pile(5) and
    // Pile(2) are zero-based, the sixth and the third pile.
    table->tableau->GetParrentOfCards(Pile(5))->SetPosition(place);
    table->tableau->GetParrentOfCards(Pile(2))->SetPosition(place + Vec3(0.3f, 0, 0));
    // The anchors are 0.3 apart and the release is 0.15 from each. Neither is nearer, so only the
    // order of the search can choose between them.
    DragCardTo(Card("KD"), place + Vec3(0.15f, 0, 0));
    table->Settle();
    EXPECT_EQ(table->Snapshot().tableau[2], "KD");
    EXPECT_EQ(table->Snapshot().tableau[5], "");
    EXPECT_TRUE(TableAtRest());
}

// The two of hearts fits both targets, the black three and the ace of its own suit, so the order
// of the search alone decides.
TEST_F(MovesTest, ATableauPileUnderTheCardComesBeforeAFoundationUnderIt) {
    TableLayout layout;
    layout.tableau[6] = "3S";
    layout.foundations[0] = "AH";
    layout.tableau[0] = "2H";
    Lay(layout);
    // The first foundation's next slot onto the seventh pile's next slot.
    table->foundations->GetHolderCards(Foundation(0))->SetPosition(TableauSlot(6));
    // The holder was moved by hand, so the foundations are sorted again before the drag depends on
    // where their next slot is.
    table->foundations->SortCards();
    DragCardTo(Card("2H"), TableauSlot(6));
    table->Settle();
    EXPECT_EQ(table->Snapshot().tableau[6], "3S 2H");
    EXPECT_EQ(table->Snapshot().foundations[0], "AH");
    EXPECT_TRUE(TableAtRest());
}

TEST_F(MovesTest, OfTwoEmptyFoundationsUnderTheCardTheLowerNumberedTakesAnAce) {
    TableLayout layout;
    layout.tableau[0] = "AS";
    Lay(layout);
    const Vec3 place{0.0f, -2.5f, 0};
    table->foundations->GetHolderCards(Foundation(3))->SetPosition(place);
    // As in the tableau case, the release is equally far from both holders, 0.2 of the 0.4 between
    // them, and the second foundation has to win over the fourth.
    table->foundations->GetHolderCards(Foundation(1))->SetPosition(place + Vec3(0, 0.4f, 0));
    DragCardTo(Card("AS"), place + Vec3(0, 0.2f, 0));
    table->Settle();
    EXPECT_EQ(table->Snapshot().foundations[1], "AS");
    EXPECT_EQ(table->Snapshot().foundations[3], "");
    EXPECT_TRUE(TableAtRest());
}

TEST_F(MovesTest, APileThatRefusesTheCardLetsTheNextPileUnderItTakeIt) {
    TableLayout layout;
    layout.tableau[1] = "9D";  // refuses the red eight
    layout.tableau[4] = "9C";
    layout.tableau[0] = "8H";
    Lay(layout);
    // Puts the fifth pile 0.2 to the right of the second. The release 0.1 to the right of the
    // second pile's slot is then inside both boxes, and a search that ended at the first box it
    // hit would send the eight back.
    table->tableau->GetParrentOfCards(Pile(4))->SetPosition(table->TableauAnchor(1) + Vec3(0.2f, 0, 0));
    table->tableau->SortCards();
    DragCardTo(Card("8H"), TableauSlot(1) + Vec3(0.1f, 0, 0));
    table->Settle();
    EXPECT_EQ(table->Snapshot().tableau[4], "9C 8H");
    EXPECT_EQ(table->Snapshot().tableau[1], "9D");
}

// ---- runs

TEST_F(MovesTest, DraggingAFaceUpCardCarriesEveryCardLyingOnItOntoTheNewPile) {
    TableLayout layout;
    layout.tableau[0] = "#3C 9H 8S 7D";
    layout.tableau[1] = "TS";
    Lay(layout);
    CardBehaviour* nine = Card("9H");
    DragCardTo(nine, TableauSlot(1));
    table->Settle();
    const TableSnapshot after = table->Snapshot();
    EXPECT_EQ(after.tableau[1], "TS 9H 8S 7D");
    // The three has lost its "#": the landing turned the card that the run had covered.
    EXPECT_EQ(after.tableau[0], "3C");
    const Vec3 nineAt = nine->Node()->Position();
    // Each card of the run lies one face-up step below the card before it, so the seven is two
    // steps below the nine.
    EXPECT_EQ(Card("8S")->Node()->Position(), nineAt + Vec3(0, -Contains::DistanceSortUnlockedCards, 0));
    EXPECT_EQ(Card("7D")->Node()->Position(), nineAt + Vec3(0, -2 * Contains::DistanceSortUnlockedCards, 0));
    EXPECT_TRUE(TableAtRest());
    // The move's record keeps the run.
    const History& move = NewestGroup().front();
    EXPECT_EQ(move.card, nine);
    // An assertion and not an expectation, because the next line dereferences the optional.
    ASSERT_TRUE(move.cardsFollow.has_value());
    // The followers are listed from the top of the run downwards, without the nine, which is the
    // record's own card.
    EXPECT_EQ(*move.cardsFollow, (std::vector<CardBehaviour*>{Card("8S"), Card("7D")}));
}

TEST_F(MovesTest, ARunHangsUnderItsCardDuringTheDragAndStaysListedInItsPile) {
    TableLayout layout;
    layout.tableau[0] = "9H 8S";
    Lay(layout);
    PickUp(Card("9H"));
    EXPECT_EQ(Card("9H")->Node()->Parent(), table->movingHolder);
    // The eight is a child of the nine's node, so moving the nine is enough to carry the whole
    // run.
    EXPECT_EQ(Card("8S")->Node()->Parent(), Card("9H")->Node());
    EXPECT_EQ(table->helper->cardsMemoryTemp, std::vector<CardBehaviour*>{Card("8S")});
    // The scene nodes have left the pile but its list has not. The card is still a member of its
    // old pile until a drop is accepted.
    EXPECT_EQ(table->Snapshot().tableau[0], "9H 8S");
    // Four units below the seventh pile's anchor is outside its box, so the run goes home and the
    // test ends with a table at rest.
    Release(table->TableauAnchor(6) + Vec3(0, -4.0f, 0));
    table->Settle();
    EXPECT_TRUE(TableAtRest());
}

TEST_F(MovesTest, AFoundationRefusesARunAndItFliesBackInOrderWithTheErrorShake) {
    TableLayout layout;
    // The foundation is built up to the eight, so the nine of hearts would fit on its own. The
    // eight of spades riding on it is the reason for the refusal.
    layout.foundations[0] = "AH 2H 3H 4H 5H 6H 7H 8H";
    layout.tableau[0] = "#KC 9H 8S";
    Lay(layout);
    const TableSnapshot before = table->Snapshot();
    const Vec3 ninePlace = Card("9H")->Node()->Position();
    DragCardTo(Card("9H"), FoundationSlot(0));
    table->Frames(3);
    EXPECT_FALSE(IsShaking(Card("9H")));  // still flying back
    table->Settle();
    // Settle waits for the flight but not for the shake, so the shake that starts on arrival can
    // still be seen here.
    EXPECT_TRUE(IsShaking(Card("9H")));
    EXPECT_EQ(Card("9H")->Node()->Position(), ninePlace);
    EXPECT_TRUE(table->Snapshot().SameTable(before));
    EXPECT_TRUE(TableAtRest());
}

// ---- a refused drop

TEST_F(MovesTest, ARefusedCardFliesBackUnderItsOldParentAtItsOldPlaceAndShakes) {
    TableLayout layout;
    layout.tableau[0] = "#4C 9H 8S";
    layout.tableau[1] = "9D";
    layout.score = 40;
    Lay(layout);
    CardBehaviour* nine = Card("9H");
    SceneNode* anchor = nine->Node()->Parent();
    // The nine lies between the four and the eight, so the right parent is not enough: its index
    // among the siblings has to come back too.
    const int place = nine->Node()->SiblingIndex();
    const Vec3 rest = nine->targetPositionCards;
    const TableSnapshot before = table->Snapshot();

    DragCardTo(nine, TableauSlot(1));
    // Taken right after the release, so that the time measured below is that of the flight back
    // and does not include the drag.
    const double released = engine.Time().time;
    EXPECT_EQ(nine->Node()->Parent(), table->movingHolder);  // on its way back
    EXPECT_FALSE(IsShaking(nine));
    ASSERT_TRUE(table->RunUntil([&] { return nine->Node()->Parent() == anchor; }, 1.0f));
    // The new parent is only noticed at the end of a frame, so the measured time may be off by up
    // to a frame and a half.
    EXPECT_NEAR(engine.Time().time - released, Contains::DurationMoving, 1.5 * TestTable::kFrame);
    EXPECT_EQ(nine->Node()->SiblingIndex(), place);
    EXPECT_EQ(nine->Node()->Position(), rest);
    EXPECT_TRUE(IsShaking(nine));
    // Twice the 0.05 s that a shake lasts.
    table->Seconds(0.1f);
    EXPECT_FALSE(IsShaking(nine));

    const TableSnapshot after = table->Snapshot();
    EXPECT_TRUE(after.SameTable(before));
    EXPECT_EQ(after.score, 40);                // no score
    EXPECT_EQ(after.moves, before.moves + 1);  // but a move
    EXPECT_EQ(UndoGroups(), 0u);               // and no record
    EXPECT_TRUE(TableAtRest());
}

struct OwnPileCase {
    const char* name;
    bool foundation;
};

void PrintTo(const OwnPileCase& c, std::ostream* os) { *os << c.name; }

class OwnPileTest : public MovesTest, public ::testing::WithParamInterface<OwnPileCase> {};

// The slot is worked out while the card still lies on the pile, so the release point is the slot
// beyond the card itself. It is inside the box of the card's own pile, and yet the card must not
// be laid there again or score.
TEST_P(OwnPileTest, ACardReleasedOverItsOwnPilesNextSlotIsRefused) {
    TableLayout layout;
    layout.tableau[0] = "KS QH";
    layout.foundations[0] = "AC 2C";
    Lay(layout);
    const bool onFoundation = GetParam().foundation;
    CardBehaviour* card = Card(onFoundation ? "2C" : "QH");
    const TableSnapshot before = table->Snapshot();
    DragCardTo(card, onFoundation ? FoundationSlot(0) : TableauSlot(0));
    table->Settle();
    EXPECT_TRUE(table->Snapshot().SameTable(before));
    EXPECT_EQ(table->Snapshot().score, before.score);
    EXPECT_TRUE(IsShaking(card));
    EXPECT_TRUE(TableAtRest());
}

INSTANTIATE_TEST_SUITE_P(Piles, OwnPileTest,
                         ::testing::Values(OwnPileCase{"Tableau", false}, OwnPileCase{"Foundation", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the move count

struct CountCase {
    const char* name;
    const char* card;
    bool ontoTheTen;  // else far from every pile
    // How many moves the drag adds to the count, not the total.
    int moves;
};

void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

class DragCountTest : public MovesTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(DragCountTest, EveryDragThatPicksACardUpCountsOneMoveWhateverItsOutcome) {
    const CountCase& c = GetParam();
    TableLayout layout;
    layout.tableau[0] = "#4C 9H";
    layout.tableau[1] = "TS";
    layout.stock = "#5D";
    Lay(layout);
    // Starts from a count other than zero to show that the drag adds to it: picking up the nine
    // must give 8, while the cards that do not react must leave 7.
    Contains::SetMoves(7);
    // The offset belongs to the second branch only. It puts the release four units below the
    // seventh pile's slot, outside its box.
    DragCardTo(Card(c.card), c.ontoTheTen ? TableauSlot(1) : TableauSlot(6) + Vec3(0, -4.0f, 0));
    table->Settle();
    EXPECT_EQ(Contains::Moves(), 7 + c.moves);
    EXPECT_TRUE(TableAtRest());
}

// The refused nine costs the same one move as the accepted one. The two face-down cards are
// dragged over a pile but are never picked up, so they cost nothing.
INSTANTIATE_TEST_SUITE_P(Cases, DragCountTest,
                         ::testing::Values(CountCase{"Accepted", "9H", true, 1}, CountCase{"Refused", "9H", false, 1},
                                           CountCase{"FaceDownCardDoesNotReact", "4C", true, 0},
                                           CountCase{"StockCardDoesNotReact", "5D", true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MovesTest, ADragOnACardThatDoesNotReactStillSetsItsDragFlagUntilTheRelease) {
    TableLayout layout;
    layout.tableau[0] = "#4C 9H";
    Lay(layout);
    CardBehaviour* hidden = Card("4C");
    PickUp(hidden);
    EXPECT_TRUE(hidden->IsDrag);
    // The flag alone says nothing about whether the card was picked up. Its parent does: a card
    // that reacts goes under the moving holder, and this one stays in its pile.
    EXPECT_EQ(hidden->Node()->Parent(), table->tableau->GetParrentOfCards(Pile(0)));
    Release(table->TableauAnchor(4));
    EXPECT_FALSE(hidden->IsDrag);  // the release's click ends the drag
    table->Settle();
    EXPECT_TRUE(TableAtRest());
}

TEST_F(MovesTest, TheDraggedCardFollowsThePointerWithItsGrabOffsetAtDepthZero) {
    TableLayout layout;
    layout.tableau[0] = "9H";
    Lay(layout);
    CardBehaviour* nine = Card("9H");
    // The point where the card was pressed stays under the pointer, from the first move on.
    const Vec3 grab = table->GrabPoint(nine);
    const Vec3 offset = nine->Node()->Position() - grab;
    PickUp(nine);
    // PickUp leaves the pointer 0.3 to the right of the grab point and 0.3 below it, and the card
    // must have moved by as much, without jumping to centre itself on the pointer.
    EXPECT_NEAR(nine->Node()->Position().x, grab.x + 0.3f + offset.x, 0.03f);
    EXPECT_NEAR(nine->Node()->Position().y, grab.y - 0.3f + offset.y, 0.03f);
    const Vec3 pointer{1.0f, -2.0f, 0};
    MoveTo(pointer);
    const Vec3 at = nine->Node()->Position();
    EXPECT_NEAR(at.x, pointer.x + offset.x, 0.03f);
    EXPECT_NEAR(at.y, pointer.y + offset.y, 0.03f);
    // Depth is compared exactly, unlike x and y, which come through pixels and need the 0.03 of
    // tolerance.
    EXPECT_EQ(at.z, 0.0f);
    EXPECT_EQ(nine->positionUpdate, at);
    Release(pointer);
    table->Settle();
}

// ---- flights still under way

TEST_F(MovesTest, ADragThatBeginsOnAFlyingCardLandsItFirstAndDragsItFromItsNewPile) {
    TableLayout layout;
    layout.tableau[0] = "#KC 8H";
    layout.tableau[1] = "9C";
    layout.tableau[5] = "9S";
    Lay(layout);
    CardBehaviour* eight = Card("8H");
    table->TapCard(eight);  // flies to the nine of clubs
    ASSERT_EQ(eight->Node()->Parent(), table->movingHolder);
    // A tap onto a tableau pile turns the uncovered card at the landing, so the king is still face
    // down while the eight flies.
    EXPECT_FALSE(Card("KC")->IsUnlocked());
    PickUp(eight);
    // Landed first: the king it uncovered is turned, and the eight is taken from pile 2.
    EXPECT_TRUE(Card("KC")->IsUnlocked());
    DropAt(eight, TableauSlot(5) + Vec3(0, 0.1f, 0));
    table->Settle();
    const TableSnapshot after = table->Snapshot();
    EXPECT_EQ(after.tableau[0], "KC");
    EXPECT_EQ(after.tableau[1], "9C");
    EXPECT_EQ(after.tableau[5], "9S 8H");
    // Moves between tableau piles score nothing, so the five points are those for turning the
    // king, and they must be counted once although the landing was forced early.
    EXPECT_EQ(after.score, 5);
    // One group for the tap, which includes the turned king, and one for the drag.
    EXPECT_EQ(UndoGroups(), 2u);
    EXPECT_TRUE(TableAtRest());
}

TEST_F(MovesTest, ADragOnACardThatRidesOnAFlyingRunWaitsForTheRunToLand) {
    TableLayout layout;
    layout.tableau[0] = "#4D 9H 8S";
    layout.tableau[1] = "TC";
    layout.tableau[2] = "9D";
    Lay(layout);
    table->TapCard(Card("9H"));  // the run flies onto the ten of clubs
    ASSERT_EQ(Card("8S")->Node()->Parent(), Card("9H")->Node());
    // The eight is a child of the flying nine at this moment. The nine must land first, or the
    // eight would be taken from a pile that the run has not reached yet.
    DragCardTo(Card("8S"), TableauSlot(2));
    table->Settle();
    const TableSnapshot after = table->Snapshot();
    EXPECT_EQ(after.tableau[0], "4D");
    // The nine stays where the tap sent it, and only the eight goes on to the red nine.
    EXPECT_EQ(after.tableau[1], "TC 9H");
    EXPECT_EQ(after.tableau[2], "9D 8S");
    EXPECT_TRUE(TableAtRest());
}

// ---- the game leaves play during a drag

TEST_F(MovesTest, ACardReleasedAfterTheGameLeftPlayFliesBackWithItsRun) {
    TableLayout layout;
    layout.tableau[0] = "#4C 9H 8S";
    layout.tableau[1] = "TS";
    layout.score = 15;
    Lay(layout);
    const TableSnapshot before = table->Snapshot();
    CardBehaviour* nine = Card("9H");
    PickUp(nine);
    CarryTo(nine, TableauSlot(1));
    // The state changes between the carry and the drop. The nine would be accepted on the ten, so
    // the state is the only thing that can stop it.
    SetState(StateGame::GameOver);
    DropAt(nine, TableauSlot(1));
    table->Settle();
    const TableSnapshot after = table->Snapshot();
    EXPECT_TRUE(after.SameTable(before));
    EXPECT_EQ(after.score, 15);
    EXPECT_EQ(UndoGroups(), 0u);
    // A refused drop ends in a shake. This return does not, because the player made no wrong move.
    EXPECT_FALSE(IsShaking(Card("9H")));
    EXPECT_TRUE(TableAtRest());
}

TEST_F(MovesTest, ARelayoutDuringADragTakesTheCardBackToItsPile) {
    TableLayout layout;
    layout.tableau[0] = "#4C 9H 8S";
    layout.tableau[1] = "TS";
    Lay(layout);
    const TableSnapshot before = table->Snapshot();
    CardBehaviour* nine = Card("9H");
    PickUp(nine);
    CarryTo(nine, Vec3(1.0f, -1.0f, 0));
    // Has to come while the card is in the air. The carry and the drop that follow aim at a pile
    // that would accept the nine, and must have no effect on a card that is already back.
    table->tableau->SortCards();  // as after a turn of the screen
    CarryTo(nine, TableauSlot(1));
    DropAt(nine, TableauSlot(1));
    table->Settle();
    EXPECT_TRUE(table->Snapshot().SameTable(before));
    EXPECT_EQ(UndoGroups(), 0u);
    EXPECT_TRUE(TableAtRest());
}

}  // namespace

namespace {

// The card did not react when the drag began, so it must not react at the release either,
// though the game is back in play by then.
TEST_F(MovesTest, ADragThatBeganDuringAnUndoMovesNothingWhenItEndsInPlay) {
    TableLayout layout;
    layout.tableau[0] = "9H 8S";
    layout.tableau[1] = "TS";
    layout.tableau[3] = "5C";
    layout.tableau[4] = "6H";
    Lay(layout);
    // Only there to give the undo something to take back.
    DragCardTo(Card("5C"), TableauSlot(4));
    table->Settle();
    table->undo->UndoState();
    ASSERT_EQ(table->State(), Enums::StateGame::Waiting);
    // The undo is still running, so piles four and five are not yet in their final state. Their
    // texts are filled in by hand with what the undo must lead to, and the other piles are taken
    // as they stand.
    const TableSnapshot undone = [&] {
        TableSnapshot s = table->Snapshot();
        s.tableau[3] = "5C";
        s.tableau[4] = "6H";
        return s;
    }();

    CardBehaviour* nine = Card("9H");
    PickUp(nine);
    // The card did not go under the moving holder, so this drag has picked nothing up.
    EXPECT_NE(nine->Node()->Parent(), table->movingHolder);
    ASSERT_TRUE(table->RunUntil([&] { return table->undo->IsReadyUndo; }, 2.0f));
    ASSERT_EQ(table->State(), Enums::StateGame::Playing);
    // The game is in play again and the ten would accept the nine. A drop that looked only at the
    // present state and the target would wrongly move the card.
    CarryTo(nine, TableauSlot(1));
    DropAt(nine, TableauSlot(1));
    table->Settle();

    const TableSnapshot after = table->Snapshot();
    EXPECT_TRUE(after.SameTable(undone)) << after.Describe();
    // The one move is that of the five. The drag on the nine adds none.
    EXPECT_EQ(after.moves, 1);
    EXPECT_TRUE(TableAtRest());
}

}  // namespace
