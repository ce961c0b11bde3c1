// The foundations: queries, the next slot, the card a given card can be laid on, layout.

#include "cards/card_behaviour.h"
#include "platform/scene_node.h"
#include "support/game/test_table.h"
#include "table/result_cards_manager.h"

namespace {

using Foundation = Enums::ResultManager;

// Exercises the four foundations through ResultCardsManager: finding a card's foundation, the next
// slot, the card that a given card can be laid on, and re-laying after a layout switch. Tests
// arrange a table from card strings, bottom card first with # for face down, then compare results,
// lists or snapshots. FoundationAt turns a zero-based index into the enum, so the loop over 0 to 3
// relies on consecutive values. Unlike the tableau, cards here lie exactly on top of each other,
// so a foundation has one position for all its cards.
Foundation FoundationAt(int k) { return static_cast<Foundation>(k); }

class FoundationTest : public ArrangedTableFixture {
protected:
    ResultCardsManager& Foundations() { return *table->foundations; }
    CardBehaviour* Card(const std::string& name) { return table->Card(name); }
};

}  // namespace

TEST_F(FoundationTest, NoneAndOutOfRangeFoundationsGiveNeutralAnswersToEveryOperation) {
    table->Arrange({.foundations = {"AH 2H"}, .waste = "3H"});
    const TableSnapshot before = table->Snapshot();
    for (Foundation bad : {Foundation::None, static_cast<Foundation>(-1), static_cast<Foundation>(5),
                           static_cast<Foundation>(77)}) {
        SCOPED_TRACE(static_cast<int>(bad));
        EXPECT_EQ(Foundations().Pile(bad), nullptr);
        EXPECT_EQ(Foundations().Anchor(bad), nullptr);
        EXPECT_EQ(Foundations().GetHolderCards(bad), nullptr);
        EXPECT_EQ(Foundations().GetLastCard(bad), nullptr);
        ExpectAt(Foundations().GetLastPositionInHolder(bad), Vec3::Zero());
        EXPECT_FALSE(Foundations().IsExistsThisCard(Card("2H"), bad));
        // 3H matches the suit of the hearts foundation, so false can only be due to the bad value.
        EXPECT_FALSE(Foundations().IsHaveSameTypeCard(bad, Card("3H")));
        // The modifying call must do nothing as well; 3H would otherwise be a plausible next card
        // on 2H.
        Foundations().UpdateNewCardToHolder(Card("3H"), bad);
        EXPECT_EQ(table->Snapshot(), before);
    }
}

TEST_F(FoundationTest, CardsOnNoFoundationGiveNeutralAnswers) {
    table->Arrange({.tableau = {"7H"}, .foundations = {"AS"}, .waste = "9C"});
    const TableSnapshot before = table->Snapshot();
    // A tableau card, a waste card and QD, which the layout does not place.
    for (const char* name : {"7H", "9C", "QD"}) {
        EXPECT_EQ(Foundations().ReturnEnumHolder(Card(name)), Foundation::None) << name;
        Foundations().OutOfHolder(Card(name));
        EXPECT_EQ(table->Snapshot(), before) << name;
    }
}

TEST_F(FoundationTest, EachFoundationMapsToItsOwnListAndAnchor) {
    ResultCardsManager& f = Foundations();
    const std::vector<CardBehaviour*>* lists[] = {&f.holdTheCardsOne, &f.holdTheCardsTwo, &f.holdTheCardsThree,
                                                  &f.holdTheCardsFour};
    Ref<SceneNode>* anchors[] = {&f.TransformCards_1, &f.TransformCards_2, &f.TransformCards_3, &f.TransformCards_4};
    for (int k = 0; k < 4; ++k) {
        // Address comparison again, because four empty lists would all compare equal by content.
        EXPECT_EQ(f.Pile(FoundationAt(k)), lists[k]) << k;
        EXPECT_EQ(f.Anchor(FoundationAt(k)), anchors[k]) << k;
    }
}

// A match needs the same suit and a top card exactly one rank lower. For 4D that is 3D, the top of
// the fourth foundation, not the 2D or AD beneath it.
TEST_F(FoundationTest, GetCardResultFindsTheFoundationOfTheSameSuitOneLower) {
    table->Arrange({.foundations = {"AS", "", "AH", "AD 2D 3D"},
                    .waste = "2H 2S 4D 3H 3S AC 2C"});
    // The excluded foundation is skipped in the search. 2H finds AH in the third foundation, so
    // excluding the third gives null, while excluding the first, which holds AS, changes nothing.
    struct Case {
        const char* card;
        Foundation except;
        const char* expected;  // null: no foundation
    } cases[] = {
        {"2H", Foundation::None, "AH"},        // the first foundation holds a spade
        {"2S", Foundation::None, "AS"},
        {"4D", Foundation::None, "3D"},
        {"3H", Foundation::None, nullptr},      // two too high
        {"3S", Foundation::None, nullptr},
        {"AC", Foundation::None, nullptr},      // an ace never gets a result, even with an empty foundation
        {"2C", Foundation::None, nullptr},      // no club foundation yet
        {"2H", Foundation::holderThree, nullptr},  // the only match excluded
        {"2H", Foundation::holderOne, "AH"},
    };
    for (const Case& c : cases) {
        // The result is the card to lay on, not the foundation; ReturnEnumHolder can turn it into
        // one.
        CardBehaviour* result = Foundations().GetCardResult(c.except, Card(c.card));
        EXPECT_EQ(result, c.expected ? Card(c.expected) : nullptr)
            << c.card << " except " << static_cast<int>(c.except);
    }
    // A null card is accepted and finds nothing.
    EXPECT_EQ(Foundations().GetCardResult(Foundation::None, nullptr), nullptr);
}

// AH would be the right card for 2H, but GetLastCard returns null for a face-down top, and the
// search gives no match either.
TEST_F(FoundationTest, GetCardResultIgnoresAFaceDownTopCard) {
    table->Arrange({.foundations = {"#AH"}, .waste = "2H"});
    EXPECT_EQ(Foundations().GetLastCard(Foundation::holderOne), nullptr);
    EXPECT_EQ(Foundations().GetCardResult(Foundation::None, Card("2H")), nullptr);
}

// Rank plays no part: 9H matches a foundation topped by 2H. The face is ignored too, so 9S matches
// the face-down AS, although GetLastCard would not return that card.
TEST_F(FoundationTest, SameSuitTestLooksAtTheTopCardsSuitButNotItsFace) {
    table->Arrange({.foundations = {"", "AH 2H", "#AS"}, .waste = "9H 9S"});
    EXPECT_FALSE(Foundations().IsHaveSameTypeCard(Foundation::holderOne, Card("9H")));  // empty
    EXPECT_TRUE(Foundations().IsHaveSameTypeCard(Foundation::holderTwo, Card("9H")));
    EXPECT_FALSE(Foundations().IsHaveSameTypeCard(Foundation::holderTwo, Card("9S")));
    EXPECT_TRUE(Foundations().IsHaveSameTypeCard(Foundation::holderThree, Card("9S")));
    EXPECT_FALSE(Foundations().IsHaveSameTypeCard(Foundation::holderTwo, nullptr));
}

// No gap is added, whichever card is on top.
TEST_F(FoundationTest, NextSlotIsTheAnchorWhenEmptyAndExactlyOnTheTopCardOtherwise) {
    table->Arrange({.foundations = {"", "AH 2H"}});
    ExpectAt(Foundations().GetLastPositionInHolder(Foundation::holderOne), table->FoundationAnchor(0));
    CardBehaviour* top = Card("2H");
    // Sets only the target, away from the anchor, so the expected slot proves that the card's
    // target is used and not the anchor or the drawn position.
    top->targetPositionCards = {1.25f, -0.5f, 0.0f};
    ExpectAt(Foundations().GetLastPositionInHolder(Foundation::holderTwo), {1.25f, -0.5f, 0.0f});
}

TEST_F(FoundationTest, CardsAreAddedOnTopAndTakenOffByIdentity) {
    table->Arrange({.foundations = {"AH"}, .waste = "2H"});
    Foundations().UpdateNewCardToHolder(Card("2H"), Foundation::holderOne);
    EXPECT_EQ(Foundations().GetLastCard(Foundation::holderOne), Card("2H"));
    EXPECT_EQ(Foundations().ReturnEnumHolder(Card("2H")), Foundation::holderOne);
    // AH lies under 2H by now. Taking it out by identity must leave 2H in place, which removing
    // the top card would not.
    Foundations().OutOfHolder(Card("AH"));
    EXPECT_EQ(Foundations().holdTheCardsOne, std::vector<CardBehaviour*>{Card("2H")});
}

// As with the tableau, the switch only exchanges the anchors; SortCards moves, retargets and
// reparents the cards.
TEST_F(FoundationTest, AfterALayoutSwitchSortCardsPutsEveryCardOnTheNewAnchorsAtOnce) {
    table->Arrange({.foundations = {"AS 2S", "", "AH"}});
    Foundations().UpdatePortraitOnLeft();
    const ResultCardsManager::TransformContents& set = Foundations().PortraitTransformOnLeft;
    EXPECT_EQ(Foundations().GetHolderCards(Foundation::holderOne), set.TransformCards_1.Get());
    EXPECT_EQ(Foundations().GetHolderCards(Foundation::holderFour), set.TransformCards_4.Get());
    const Vec3 drawnBefore = Card("2S")->Node()->Position();
    // Running frames gives any animation started by the switch time to show before the position is
    // compared.
    table->Frames(10);
    ExpectAt(Card("2S")->Node()->Position(), drawnBefore);  // the switch alone moves nothing

    Foundations().SortCards();
    // No tween is left running, so the cards are already in place without further frames.
    EXPECT_EQ(table->engine.Tweens().ActiveCount(), 0u);
    // AS and 2S share index 0 and must land on the same point, since cards on a foundation are not
    // fanned.
    for (auto [name, pile] : {std::pair{"AS", 0}, std::pair{"2S", 0}, std::pair{"AH", 2}}) {
        ExpectAt(Card(name)->Node()->Position(), table->FoundationAnchor(pile), name);
        ExpectAt(Card(name)->targetPositionCards, table->FoundationAnchor(pile), name);
        EXPECT_EQ(Card(name)->Node()->Parent(), Foundations().GetHolderCards(FoundationAt(pile))) << name;
    }
    // Makes sure the two layouts really differ: if the new anchor lay where 2S was already drawn,
    // the position checks above would pass without any move.
    EXPECT_GT((table->FoundationAnchor(0) - drawnBefore).Magnitude(), 0.5f);
}
