// The searches over the whole tableau: the hint's move, the pile a card can be laid on,
// the collection of a won game and the empty-pile test of the lose check.

#include "cards/card_behaviour.h"
#include "support/game/test_table.h"
#include "table/playing_cards_manager.h"
#include "table/result_cards_manager.h"

namespace {

using Pile = Enums::CardPlayingEnums;

// Each test arranges a small position from text, runs one search of the tableau and compares the
// cards it returns, by pointer, with cards looked up by name. In the text a pile runs from its
// bottom card to its top one, and # marks a card lying face down. The hint and empty-pile searches
// are driven by tables of cases whose names become cards after the table is arranged. Choosing a
// target pile and collecting cards have tests of their own; collecting is the one search here that
// moves a card.
class TableauSearchTest : public ArrangedTableFixture {
protected:
    PlayingCardsManager& Tableau() { return *table->tableau; }
    CardBehaviour* Card(const std::string& name) { return table->Card(name); }
    // Keeps the order of the names, so comparing with the result also checks which card moves and
    // which receives it. No names give an empty vector, which stands for "no hint".
    std::vector<CardBehaviour*> Cards(const std::vector<std::string>& names) {
        std::vector<CardBehaviour*> out;
        for (const std::string& n : names) out.push_back(Card(n));
        return out;
    }
};

// One position and the hint it must give. expected holds the card to move, then the card it goes
// onto; an ace stands alone, as it has no card to go onto. Piles a row leaves out are empty
// strings, that is, empty piles.
struct HintCase {
    const char* what;
    std::array<std::string, 7> tableau;
    std::array<std::string, 4> foundations;
    std::vector<std::string> expected;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// HintCase.
void PrintTo(const HintCase& c, std::ostream* os) { *os << c.what; }

// In "the first pile with any move decides", KC has no target, 6H fits 7S, and 9C onto TH in a
// later pile is not proposed. In the row about swapping, 8D could go onto 9S but already lies on
// the open 9C, 7S could go onto 8H but lies on 8D, and 8H could go onto 9S but lies on 9H, so the
// result is empty.
const HintCase kHintCases[] = {
    {"a top card that fits a foundation goes there, before its move onto another pile",
     {"#5C 2H", "3S"}, {"AH"}, {"2H", "AH"}},
    {"a top card onto a foundation of several cards", {"#4C 3H"}, {"AH 2H"}, {"3H", "2H"}},
    {"an ace on top of the first pile alone, though later piles have moves", {"#5C AD", "7S", "8H"}, {}, {"AD"}},
    {"the first pile with any move decides", {"KC", "#2C 6H", "7S", "#3D 9C", "TH"}, {}, {"6H", "7S"}},
    {"a single face-up seven on face-down cards onto an open eight", {"#2C #3C 7S", "#4D 8H"}, {}, {"7S", "8H"}},
    {"a run moves from its lowest card", {"#2H #3H 9C 8D 7S", "TH", "9S", "8H"}, {}, {"9C", "TH"}},
    {"the whole run before its top card", {"#2C 6D 5C", "7S", "6H"}, {}, {"6D", "7S"}},
    {"a run whose moves would only swap cards of the same value gives nothing",
     {"#2H #3H 9C 8D 7S", "#4C 9S", "#5C 9H 8H"}, {}, {}},
    {"the same value beneath is fine when that card is face down", {"#8C 7H", "8S"}, {}, {"7H", "8S"}},
    {"a single face-up card at the bottom of its pile", {"KD", "#3C 8H", "7S"}, {}, {"7S", "8H"}},
    {"a king is never proposed for an empty pile", {"", "#3C KS", ""}, {}, {}},
    {"a face-down top card offers nothing to the foundations", {"#2H"}, {"AH"}, {}},
    {"an empty tableau", {}, {"AH"}, {}},
};

}  // namespace

class HintSearch : public TableauSearchTest, public ::testing::WithParamInterface<HintCase> {};

TEST_P(HintSearch, FollowsTheOrderOfPilesAndMoves) {
    const HintCase& c = GetParam();
    // The waste isn't named here, so a hint can come from the piles and foundations alone.
    table->Arrange({.tableau = c.tableau, .foundations = c.foundations});
    EXPECT_EQ(Tableau().GetHintCards(), Cards(c.expected)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(TableauHints, HintSearch, ::testing::ValuesIn(kHintCases));

// The first argument names the pile to pass over, and None passes over none. 7S fits both red
// eights: 8D in the first pile wins, and with holderOne excluded the search goes on to 8H in the
// third. Excluding holderThree changes nothing for 7C, because 8D comes earlier anyway.
TEST_F(TableauSearchTest, GetCardResultTakesTheFirstFittingPileOtherThanTheExcludedOne) {
    table->Arrange({.tableau = {"8D", "#2C", "#3C 8H", "", "7H", "8S"}, .waste = "7S 7C"});
    EXPECT_EQ(Tableau().GetCardResult(Pile::None, Card("7S"), nullptr), Card("8D"));
    EXPECT_EQ(Tableau().GetCardResult(Pile::holderOne, Card("7S"), nullptr), Card("8H"));
    EXPECT_EQ(Tableau().GetCardResult(Pile::holderThree, Card("7C"), nullptr), Card("8D"));
    EXPECT_EQ(Tableau().GetCardResult(Pile::None, Card("7H"), nullptr), Card("8S"));  // skips its own colour
    EXPECT_EQ(Tableau().GetCardResult(Pile::None, nullptr, nullptr), nullptr);
}

// The third argument is the card beneath the one being moved. 8H can go onto 9S, but while it lies
// on the open 9C that would trade one nine for another.
TEST_F(TableauSearchTest, GetCardResultSkipsAPileOfTheSameValueAsTheOpenCardBeneath) {
    table->Arrange({.tableau = {"9S", "#2H 9C 8H"}});
    // 8H lying on an open nine: another nine is no progress.
    EXPECT_EQ(Tableau().GetCardResult(Pile::holderTwo, Card("8H"), Card("9C")), nullptr);
    // With no card beneath there is no value to compare, so the colour and value fit alone
    // decides.
    EXPECT_EQ(Tableau().GetCardResult(Pile::holderTwo, Card("8H"), nullptr), Card("9S"));
    EXPECT_EQ(Tableau().GetCardResult(Pile::holderTwo, Card("8H"), Card("2H")), Card("9S"));
    // Locking 9C lifts the rule: moving 8H would now uncover a face-down card, so 9S becomes a
    // target although the values are still equal.
    Card("9C")->UnlockCard(false);
    EXPECT_EQ(Tableau().GetCardResult(Pile::holderTwo, Card("8H"), Card("9C")), Card("9S"));
}

namespace {
// One position and the answer IsHaveEmptySpace must give for it.
struct EmptySpaceCase {
    const char* what;
    std::array<std::string, 7> tableau;
    bool expected;
};
void PrintTo(const EmptySpaceCase& c, std::ostream* os) { *os << c.what; }
}  // namespace

// A true row needs an empty pile and a pile whose open cards start with a king, lie on at least
// one face-down card and fall by one each step. KH QS JH passes as 13, 12, 11; KH QS TH fails
// because ten does not follow queen. A king already at the bottom of its pile does not count, and
// a pile that fails does not stop the search of later ones.
const EmptySpaceCase kEmptySpaceCases[] = {
    {"no empty pile", {"#2C KH", "#3C KD", "#4C KS", "#5C KC", "#6C QH", "#7C QD", "#8C QS"}, false},
    {"a king run above face-down cards", {"", "#2C #3C KH QS JH"}, true},
    {"a king at the bottom of its pile", {"", "KH QS", "7D"}, false},
    {"the run breaks", {"", "#2C KH QS TH"}, false},
    {"a card of another value on the king", {"#2C KH 5D", ""}, false},
    {"colours are not compared", {"", "#2C KH QH JH"}, true},
    {"a broken run, then a good one in a later pile", {"#2C KH QS TH", "", "#3C KD QC"}, true},
    {"a face-up king alone above face-down cards", {"#4D KC", ""}, true},
    {"an empty tableau", {}, false},
};

class EmptySpace : public TableauSearchTest, public ::testing::WithParamInterface<EmptySpaceCase> {};

TEST_P(EmptySpace, NeedsAnEmptyPileAndAKingRunAboveOtherCards) {
    const EmptySpaceCase& c = GetParam();
    table->Arrange({.tableau = c.tableau});
    EXPECT_EQ(Tableau().IsHaveEmptySpace(), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(TableauEmptySpace, EmptySpace, ::testing::ValuesIn(kEmptySpaceCases));

// Both twos fit, 2H on AH and 2S on AS, but one call takes a single card, and the second pile
// comes before the third.
TEST_F(TableauSearchTest, CollectingMovesOnlyTheTopCardOfTheEarliestPileThatFits) {
    table->Arrange({.tableau = {"KC", "#3C 2H", "#4C 2S"}, .foundations = {"AH", "AS"},
                    .state = Enums::StateGame::GameOver});
    EXPECT_TRUE(Tableau().CollectCardsToResultHolder());
    // The lists are checked before any time passes: the card has to change lists within the call
    // itself, not when its movement ends.
    EXPECT_EQ(Tableau().ArrayOfCards_B, Cards({"3C"}));
    EXPECT_EQ(Tableau().ArrayOfCards_C, Cards({"4C", "2S"}));
    EXPECT_EQ(table->foundations->holdTheCardsOne, Cards({"AH", "2H"}));
    table->Settle();
    EXPECT_EQ(table->Snapshot().foundations[0], "AH 2H");
    EXPECT_EQ(table->Snapshot().foundations[1], "AS");
}

// 2H would fit AH but lies face down, 3S lacks the two of spades below it, and KC is far from
// fitting.
TEST_F(TableauSearchTest, CollectingWithNoFittingTopCardChangesNothing) {
    table->Arrange({.tableau = {"KC", "#2H", "#4C 3S"}, .foundations = {"AH", "AS"},
                    .state = Enums::StateGame::GameOver});
    const TableSnapshot before = table->Snapshot();
    EXPECT_FALSE(Tableau().CollectCardsToResultHolder());
    // Time passes before the comparison, so a move that started late would show up as well.
    table->Settle();
    EXPECT_EQ(table->Snapshot(), before);
}

// All seven piles are empty, yet IsHaveEmptySpace is false, since no king run waits to use the
// space.
TEST_F(TableauSearchTest, CollectingFromAnEmptyTableauFindsNothing) {
    table->Arrange({.foundations = {"AH"}});
    EXPECT_FALSE(Tableau().CollectCardsToResultHolder());
    EXPECT_TRUE(Tableau().GetHintCards().empty());
    EXPECT_FALSE(Tableau().IsHaveEmptySpace());
}
