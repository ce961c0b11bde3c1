// Which cards may be picked up, and where a card may be laid.

#include "play/moves/moves_fixture.h"

namespace {

// Three parameterised suites each lay out a small table and ask one card a yes-or-no question
// through CanPlaceOnTableau, CanPlaceOnFoundation or CanPickUp. No pointer input is sent, so the
// answers are checked apart from dragging and tapping. Both placement suites share this case type:
// the destination text becomes pile 0 of the tableau or of the foundations, and the card lies on
// another pile. Two plain tests add what a case row cannot express: a card that carries others,
// and pile values that name no pile.
struct PlaceCase {
    const char* name;
    const char* pile;  // the destination pile, bottom first ("#" face down)
    const char* card;  // the card to lay, lying alone on tableau pile 7
    bool allowed;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PlaceCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

// MovesTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class TableauRuleTest : public MovesTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(TableauRuleTest, AllowsOnlyADescendingCardOfTheOtherColourOrAKingOnAnEmptyPile) {
    const PlaceCase& c = GetParam();
    TableLayout layout;
    layout.tableau[0] = c.pile;
    layout.tableau[6] = c.card;
    Lay(layout);
    EXPECT_EQ(Card(c.card)->CanPlaceOnTableau(Pile(0)), c.allowed);
}

// Most refusals break a single condition. The red jack on the black king has the right colour but
// is 11 where 12 is needed; the red queen on the red king has the right rank but the wrong colour.
// The names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, TableauRuleTest,
    ::testing::Values(PlaceCase{"KingOnEmptyPile", "", "KS", true},
                      PlaceCase{"QueenOnEmptyPile", "", "QS", false},
                      // Its uncovering card still in the air: not a free place.
                      PlaceCase{"KingOnFaceDownTopCard", "#5C", "KS", false},
                      PlaceCase{"RedQueenOnBlackKingOfSpades", "KS", "QH", true},
                      PlaceCase{"RedQueenOnBlackKingOfClubs", "KC", "QH", true},
                      PlaceCase{"RedQueenOnRedKing", "KD", "QH", false},
                      PlaceCase{"BlackQueenOnRedKing", "#4C KD", "QS", true},
                      PlaceCase{"TwoRanksBelow", "KS", "JH", false},
                      PlaceCase{"OneRankAbove", "9S", "TH", false},
                      PlaceCase{"SameRank", "9S", "9H", false}),
    [](const auto& info) { return std::string(info.param.name); });

class FoundationRuleTest : public MovesTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(FoundationRuleTest, AllowsAnAceOnAnEmptyFoundationOrTheNextCardOfItsSuit) {
    const PlaceCase& c = GetParam();
    TableLayout layout;
    layout.foundations[0] = c.pile;
    layout.tableau[6] = c.card;
    Lay(layout);
    EXPECT_EQ(Card(c.card)->CanPlaceOnFoundation(Foundation(0)), c.allowed);
}

// The two of clubs on the ace of spades has the right rank and even the right colour, so only the
// suit refuses it; the three on the ace has the right suit but skips a rank. The last row fills a
// foundation to its thirteenth card.
INSTANTIATE_TEST_SUITE_P(Cases, FoundationRuleTest,
                         ::testing::Values(PlaceCase{"AceOnEmpty", "", "AS", true},
                                           PlaceCase{"TwoOnEmpty", "", "2C", false},
                                           PlaceCase{"TwoOfClubsOnAceOfClubs", "AC", "2C", true},
                                           PlaceCase{"TwoOfClubsOnAceOfSpades", "AS", "2C", false},
                                           PlaceCase{"ThreeOnAce", "AC", "3C", false},
                                           PlaceCase{"AceOnAce", "AC", "AH", false},
                                           PlaceCase{"KingOnQueen", "AH 2H 3H 4H 5H 6H 7H 8H 9H TH JH QH",
                                                     "KH", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MovesTest, AFoundationRefusesACardThatCarriesOthers) {
    TableLayout layout;
    layout.foundations[0] = "AD";
    layout.tableau[0] = "2D";
    layout.tableau[1] = "9S";
    Lay(layout);
    CardBehaviour* two = Card("2D");
    // Shows that rank and suit fit, so the refusal below can only come from the carried card.
    EXPECT_TRUE(two->CanPlaceOnFoundation(Foundation(0)));
    // The nine is entered in the carried list directly, without a drag, and stays on its own pile.
    table->helper->cardsMemoryTemp.push_back(Card("9S"));
    EXPECT_FALSE(two->CanPlaceOnFoundation(Foundation(0)));
    table->helper->cardsMemoryTemp.clear();
}

TEST_F(MovesTest, NoPileAnswersForNoneOrAValueOutOfRange) {
    TableLayout layout;
    // A king and an ace would each be welcome on an empty pile, and this table has empty tableau
    // piles and foundations, so a refusal must come from the pile value.
    layout.tableau[0] = "KS";
    layout.tableau[1] = "AH";
    Lay(layout);
    EXPECT_FALSE(Card("KS")->CanPlaceOnTableau(Enums::CardPlayingEnums::None));
    // One value lies above the seven piles and the one for the foundations lies below zero, so
    // both ends of the range are covered.
    EXPECT_FALSE(Card("KS")->CanPlaceOnTableau(static_cast<Enums::CardPlayingEnums>(42)));
    EXPECT_FALSE(Card("AH")->CanPlaceOnFoundation(Enums::ResultManager::None));
    EXPECT_FALSE(Card("AH")->CanPlaceOnFoundation(static_cast<Enums::ResultManager>(-1)));
}

struct PickUpCase {
    const char* name;
    const char* card;
    Enums::StateGame state;
    bool reacts;
};

void PrintTo(const PickUpCase& c, std::ostream* os) { *os << c.name; }

class PickUpTest : public MovesTest, public ::testing::WithParamInterface<PickUpCase> {};

TEST_P(PickUpTest, OnlyFaceUpTableauAndFoundationCardsAndTheTopOfTheWasteReactInPlay) {
    const PickUpCase& c = GetParam();
    TableLayout layout;
    layout.tableau[0] = "#4C 9H 8S";
    layout.foundations[0] = "AD 2D";
    // The last name is the top card, so the six is the top of the stock and the three the top of
    // the waste. As the stock is not empty, Lay adds no spare card.
    layout.stock = "#5S #6S";
    layout.waste = "7D 3H";
    layout.state = c.state;
    Lay(layout);
    EXPECT_EQ(Card(c.card)->CanPickUp(), c.reacts);
}

constexpr Enums::StateGame kPlaying = Enums::StateGame::Playing;

// The last three rows reuse cards that may be picked up during play, so only the state can make
// them refuse. The nine under the eight may be lifted because a tableau run moves together, unlike
// the covered ace on the foundation.
INSTANTIATE_TEST_SUITE_P(Cases, PickUpTest,
                         ::testing::Values(PickUpCase{"TableauTopCard", "8S", kPlaying, true},
                                           PickUpCase{"FaceUpCardUnderARun", "9H", kPlaying, true},
                                           PickUpCase{"FaceDownTableauCard", "4C", kPlaying, false},
                                           PickUpCase{"FoundationTopCard", "2D", kPlaying, true},
                                           // covered by the 2D: picking it up would leave the 2D alone
                                           PickUpCase{"FoundationCardUnderAnother", "AD", kPlaying, false},
                                           PickUpCase{"TopOfTheWaste", "3H", kPlaying, true},
                                           PickUpCase{"SecondWasteCard", "7D", kPlaying, false},
                                           PickUpCase{"StockTopCard", "6S", kPlaying, false},
                                           PickUpCase{"TableauTopWhileWaiting", "8S", Enums::StateGame::Waiting,
                                                      false},
                                           PickUpCase{"WasteTopAfterTheEnd", "3H", Enums::StateGame::GameOver,
                                                      false},
                                           PickUpCase{"FoundationCardInPause", "2D", Enums::StateGame::Pause,
                                                      false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
