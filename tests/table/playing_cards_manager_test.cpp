// The tableau piles: queries, next slots, the turning of exposed cards, layout switches.

#include "cards/card_behaviour.h"
#include "core/contains.h"
#include "platform/scene_node.h"
#include "platform/ui/text_view.h"
#include "play/game_play.h"
#include "play/undo_system.h"
#include "support/game/test_table.h"
#include "table/hiden_cards_manager.h"
#include "table/playing_cards_manager.h"
#include "table/result_cards_manager.h"
#include "ui/hud_system.h"

namespace {

using Pile = Enums::CardPlayingEnums;

// Exercises the tableau side of the table through PlayingCardsManager. A typical test lays cards
// out with Arrange, calls the manager and then checks the returned value, the pile lists, the card
// state or a snapshot of the table. In the layout strings a pile is written bottom card first and
// # marks a face-down card. PileAt turns a zero-based column index into the pile enum, so the
// loops rely on the seven piles having consecutive values from 0 to 6. Piles store card pointers,
// so comparisons are by identity of the card that Card looks up by name.
Pile PileAt(int k) { return static_cast<Pile>(k); }

class TableauTest : public ArrangedTableFixture {
protected:
    PlayingCardsManager& Tableau() { return *table->tableau; }
    CardBehaviour* Card(const std::string& name) { return table->Card(name); }
};

}  // namespace

// Queries answer null, false, zero or an empty list for a bad pile, so callers can pass on a pile
// they failed to find without checking it first.
TEST_F(TableauTest, NoneAndOutOfRangePilesGiveNeutralAnswersToEveryOperation) {
    table->Arrange({.tableau = {"#5C 7H", "KS"}});
    // Taken before the loop, so a change made by one bad value also fails the comparison for the
    // values after it.
    const TableSnapshot before = table->Snapshot();
    CardBehaviour* card = Card("7H");
    for (Pile bad : {Pile::None, static_cast<Pile>(-1), static_cast<Pile>(8), static_cast<Pile>(1000)}) {
        SCOPED_TRACE(static_cast<int>(bad));
        EXPECT_EQ(Tableau().Pile(bad), nullptr);
        EXPECT_EQ(Tableau().Anchor(bad), nullptr);
        EXPECT_EQ(Tableau().GetParrentOfCards(bad), nullptr);
        EXPECT_EQ(Tableau().GetLastCard(bad), nullptr);
        ExpectAt(Tableau().GetLastPositionInHolder(bad), Vec3::Zero());
        EXPECT_FALSE(Tableau().IsExistsThisCard(card, bad));
        // 5C does have 7H lying on it in the first pile, so the empty list can only come from the
        // bad pile value.
        EXPECT_TRUE(Tableau().GetCardAfterThis(bad, Card("5C")).empty());
        // The one modifying call in the loop. 2D was dealt nowhere, so if it were added to a real
        // pile the snapshot would differ.
        Tableau().UpdateNewCardToHolder(Card("2D"), bad);
        EXPECT_EQ(table->Snapshot(), before);
    }
}

TEST_F(TableauTest, CardsInNoTableauPileGiveNeutralAnswers) {
    table->Arrange({.tableau = {"7H"}, .foundations = {"AS"}, .stock = "#3D", .waste = "9C"});
    const TableSnapshot before = table->Snapshot();
    // One card each from a foundation, the stock and the waste, plus QD, which the layout does not
    // place at all.
    for (const char* name : {"AS", "3D", "9C", "QD"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Tableau().ReturnEnumHolder(Card(name)), Pile::None);
        EXPECT_FALSE(Tableau().IsThisLastCard(Card(name)));
        // Removing a card that no tableau pile holds must leave the other areas alone too, which
        // is why the whole table is compared.
        Tableau().RemoveThisCard(Card(name));
        EXPECT_EQ(table->Snapshot(), before);
    }
    EXPECT_EQ(Tableau().ReturnEnumHolder(nullptr), Pile::None);
    EXPECT_FALSE(Tableau().IsThisLastCard(nullptr));
}

TEST_F(TableauTest, EachPileMapsToItsOwnListAndAnchor) {
    PlayingCardsManager& t = Tableau();
    // Written out by hand because the list names skip from E to G. The order here is the enum
    // order, so the sixth pile is G and the seventh is H.
    const std::vector<CardBehaviour*>* lists[] = {&t.ArrayOfCards_A, &t.ArrayOfCards_B, &t.ArrayOfCards_C,
                                                  &t.ArrayOfCards_D, &t.ArrayOfCards_E, &t.ArrayOfCards_G,
                                                  &t.ArrayOfCards_H};
    Ref<SceneNode>* anchors[] = {&t.TransformCards_1, &t.TransformCards_2, &t.TransformCards_3, &t.TransformCards_4,
                                 &t.TransformCards_5, &t.TransformCards_6, &t.TransformCards_7};
    for (int k = 0; k < 7; ++k) {
        // Compares addresses, not contents: all the piles are empty here, and equal empty lists
        // would hide a swapped mapping.
        EXPECT_EQ(t.Pile(PileAt(k)), lists[k]) << k;
        EXPECT_EQ(t.Anchor(PileAt(k)), anchors[k]) << k;
    }
}

TEST_F(TableauTest, ReturnEnumHolderFindsThePileOfATableauCard) {
    table->Arrange({.tableau = {"7H", "", "#2D 5S", "", "", "", "KC"}});
    EXPECT_EQ(Tableau().ReturnEnumHolder(Card("7H")), Pile::holderOne);
    EXPECT_EQ(Tableau().ReturnEnumHolder(Card("2D")), Pile::holderThree);
    EXPECT_EQ(Tableau().ReturnEnumHolder(Card("5S")), Pile::holderThree);
    EXPECT_EQ(Tableau().ReturnEnumHolder(Card("KC")), Pile::holderSeven);
}

// The gap below the top card depends on that card's face: 0.3 under a face-down card, 0.7 under a
// face-up one. An empty pile has no gap, so its first card lands on the anchor itself.
TEST_F(TableauTest, NextSlotOfAnEmptyPileIsItsAnchorAndThenFollowsTheTopCardsFace) {
    table->Arrange({.tableau = {"", "#5C", "7H"}});
    ExpectAt(Tableau().GetLastPositionInHolder(Pile::holderOne), table->TableauAnchor(0));
    ExpectAt(Tableau().GetLastPositionInHolder(Pile::holderTwo), table->TableauAnchor(1) + Vec3(0, -0.3f, 0));
    ExpectAt(Tableau().GetLastPositionInHolder(Pile::holderThree), table->TableauAnchor(2) + Vec3(0, -0.7f, 0));
    // Turned face up, the face-down card asks for the wide gap.
    Card("5C")->UnlockCard(true);
    // The face is read at the time of the call, so the slot moves from 0.3 to 0.7 below the anchor
    // with no new layout in between.
    ExpectAt(Tableau().GetLastPositionInHolder(Pile::holderTwo), table->TableauAnchor(1) + Vec3(0, -0.7f, 0));
}

TEST_F(TableauTest, NextSlotComesFromTheTopCardsTargetNotFromWhereItIsDrawn) {
    table->Arrange({.tableau = {"#5C 7H"}});
    CardBehaviour* top = Card("7H");
    const Vec3 expected = top->targetPositionCards + Vec3(0, -0.7f, 0);
    // Only the node moves, as it would in the middle of a drag or an animation. The target stays,
    // and a slot taken from the drawn position would end up near (6, -4.7).
    top->Node()->SetPosition({6.0f, -4.0f, 0});
    ExpectAt(Tableau().GetLastPositionInHolder(Pile::holderOne), expected);
}

// A computed slot equal to the zero vector counts as no slot, and the anchor is returned instead.
TEST_F(TableauTest, ANextSlotOnTheWorldOriginIsReplacedByTheAnchor) {
    table->Arrange({.tableau = {"7H"}});
    CardBehaviour* top = Card("7H");
    // The top card is face up, so a target of (0, 0.7, 0) less the 0.7 gap gives exactly the
    // origin. An offset of 0.01 in x or 0.5 in z is enough to keep the computed slot, so z takes
    // part in the comparison.
    struct Case {
        Vec3 target;
        bool isOrigin;
    } cases[] = {
        {{0, 0.7f, 0}, true},
        {{0, 0.7f + 2e-6f, 0}, true},  // within the engine's equality
        {{0.01f, 0.7f, 0}, false},
        {{0, 0.7f, 0.5f}, false},
    };
    for (const Case& c : cases) {
        top->targetPositionCards = c.target;
        const Vec3 expected = c.isOrigin ? table->TableauAnchor(0) : c.target + Vec3(0, -0.7f, 0);
        ExpectAt(Tableau().GetLastPositionInHolder(Pile::holderOne), expected);
    }
}

TEST_F(TableauTest, NextSlotWithoutAnAnchorIsTheZeroVector) {
    table->Arrange({});
    // The pile is empty and now has no anchor to fall back on, so the zero vector is the last
    // resort.
    Tableau().TransformCards_1 = nullptr;
    ExpectAt(Tableau().GetLastPositionInHolder(Pile::holderOne), Vec3::Zero());
}

// A face-down top card hides the whole pile from this query; it does not look further down for a
// face-up card.
TEST_F(TableauTest, LastCardIsTheFaceUpTopCardOnly) {
    table->Arrange({.tableau = {"", "#5C", "#4D 7H"}});
    EXPECT_EQ(Tableau().GetLastCard(Pile::holderOne), nullptr);
    EXPECT_EQ(Tableau().GetLastCard(Pile::holderTwo), nullptr);  // not empty, but face down
    EXPECT_EQ(Tableau().GetLastCard(Pile::holderThree), Card("7H"));
}

// Piles are handled in order and each turned card adds 5 points: 20 becomes 25 after 5C and 30
// after 4D. The records join the newest undo group, so one undo step covers the move and the cards
// it exposed.
TEST_F(TableauTest, UnlockLastCardsTurnsEveryFaceDownTopWithItsOwnRecordAndFivePoints) {
    table->Arrange({.tableau = {"#5C", "7H", "", "#2D #4D"}, .score = 20});
    // The move that exposed the cards opened the newest undo group.
    table->undo->RecordState(Card("7H"), {}, false, Pile::holderTwo, Enums::ResultManager::None, true, false, 20,
                             false);
    Tableau().UnlockLastCards();

    EXPECT_TRUE(Card("5C")->IsUnlocked());
    EXPECT_TRUE(Card("4D")->IsUnlocked());
    EXPECT_FALSE(Card("2D")->IsUnlocked());
    EXPECT_EQ(Contains::Score, 30);
    EXPECT_EQ(table->hud->UIScoreDisplay[0]->GetText(), "Score: 30");

    // Stops the test here if the group is missing, since back() on an empty list is undefined. The
    // size check below protects the indexing in the same way.
    ASSERT_EQ(table->undo->states.size(), 1u);
    const std::vector<History>& group = table->undo->states.back();
    ASSERT_EQ(group.size(), 3u);
    const struct {
        const char* card;
        int score;
    } expected[] = {{"5C", 20}, {"4D", 25}};
    for (int i = 0; i < 2; ++i) {
        // Entry 0 is the move recorded by hand above, so the turned cards start at index 1.
        const History& r = group[i + 1];
        SCOPED_TRACE(expected[i].card);
        EXPECT_EQ(r.card, Card(expected[i].card));
        EXPECT_EQ(r.Score, expected[i].score);  // before its own +5
        EXPECT_FALSE(r.IsCardUnlock);
        EXPECT_FALSE(r.IsCardOnHint);
        EXPECT_FALSE(r.IsOnShowerCard);
        EXPECT_EQ(r.HolderPlay, Pile::None);
        EXPECT_EQ(r.HolderResult, Enums::ResultManager::None);
    }
    EXPECT_EQ(table->Snapshot().faceDownListed, 1);  // only 2D is still face down
}

// A face-down card that is covered, such as 5C under 7H, does not count, and an empty pile is
// skipped.
TEST_F(TableauTest, UnlockLastCardsWithNoFaceDownTopRecordsAndAwardsNothing) {
    table->Arrange({.tableau = {"#5C 7H", "", "KS"}, .score = 40});
    const TableSnapshot before = table->Snapshot();
    Tableau().UnlockLastCards();
    EXPECT_EQ(table->Snapshot(), before);
    EXPECT_EQ(Contains::Score, 40);
    // No group may be opened either, or the player would get an undo step that does nothing.
    EXPECT_TRUE(table->undo->states.empty());
}

// 99998 plus 5 would be 100003; the score stops at 99999 instead.
TEST_F(TableauTest, UnlockLastCardsKeepsTheScoreAtItsMaximum) {
    table->Arrange({.tableau = {"#5C"}, .score = 99998});
    Tableau().UnlockLastCards();
    EXPECT_EQ(Contains::Score, 99999);
}

// The given card itself is left out, and face-down cards above it are included, as 3D shows.
TEST_F(TableauTest, CardsAfterACardAreTheCardsLyingOnItBottomToTop) {
    table->Arrange({.tableau = {"#2D #3D 9C 8H 7S", "KS"}});
    const std::vector<CardBehaviour*> onBottom = Tableau().GetCardAfterThis(Pile::holderOne, Card("2D"));
    EXPECT_EQ(onBottom, (std::vector<CardBehaviour*>{Card("3D"), Card("9C"), Card("8H"), Card("7S")}));
    EXPECT_EQ(Tableau().GetCardAfterThis(Pile::holderOne, Card("8H")), std::vector<CardBehaviour*>{Card("7S")});
    EXPECT_TRUE(Tableau().GetCardAfterThis(Pile::holderOne, Card("7S")).empty());
    EXPECT_TRUE(Tableau().GetCardAfterThis(Pile::holderTwo, Card("9C")).empty());  // another pile's card
    // A new list: the pile is unchanged.
    EXPECT_EQ(Tableau().ArrayOfCards_A.size(), 5u);
}

// Only the named card goes. 8H, which lay on it, stays in the pile and closes up onto 2D, so
// moving a run means removing each of its cards.
TEST_F(TableauTest, RemoveThisCardTakesTheCardFromWhereverItLies) {
    table->Arrange({.tableau = {"#2D 9C 8H", "KS"}});
    Tableau().RemoveThisCard(Card("9C"));
    EXPECT_EQ(Tableau().ArrayOfCards_A, (std::vector<CardBehaviour*>{Card("2D"), Card("8H")}));
    EXPECT_EQ(Tableau().ArrayOfCards_B, std::vector<CardBehaviour*>{Card("KS")});
}

// 8H starts in the stock, so finding it as the last card afterwards depends on the append. 9C
// loses that role at the same moment.
TEST_F(TableauTest, UpdateNewCardToHolderAppendsANewTopCard) {
    table->Arrange({.tableau = {"9C"}, .stock = "#8H"});
    Tableau().UpdateNewCardToHolder(Card("8H"), Pile::holderOne);
    EXPECT_TRUE(Tableau().IsExistsThisCard(Card("8H"), Pile::holderOne));
    EXPECT_TRUE(Tableau().IsThisLastCard(Card("8H")));
    EXPECT_FALSE(Tableau().IsThisLastCard(Card("9C")));
}

// Cards on the foundations or in the stock do not count. The card goes into the last pile to show
// that the check reaches all seven.
TEST_F(TableauTest, IsHaveCardsTellsWhetherAnyPileHoldsACard) {
    table->Arrange({.foundations = {"AS"}, .stock = "#3D"});
    EXPECT_FALSE(Tableau().IsHaveCards());
    Tableau().UpdateNewCardToHolder(Card("3D"), Pile::holderSeven);
    EXPECT_TRUE(Tableau().IsHaveCards());
}

// Switching and sorting are separate steps: the switch changes which anchors the piles use, and
// cards keep their place and target until SortCards runs.
TEST_F(TableauTest, ALayoutSwitchReplacesAllSevenAnchorsAndMovesNoCardUntilSortCards) {
    table->Arrange({.tableau = {"#5C 7H", "", "", "", "", "", "KS"}});
    const Vec3 drawnBefore = Card("7H")->Node()->Position();
    const Vec3 targetBefore = Card("7H")->targetPositionCards;

    Tableau().UpdatePortraitRight();
    const PlayingCardsManager::TransformContent& set = Tableau().PortraitContentOnRight;
    const Ref<SceneNode>* expected[] = {&set.TransformCards_1, &set.TransformCards_2, &set.TransformCards_3,
                                        &set.TransformCards_4, &set.TransformCards_5, &set.TransformCards_6,
                                        &set.TransformCards_7};
    for (int k = 0; k < 7; ++k) EXPECT_EQ(Tableau().GetParrentOfCards(PileAt(k)), expected[k]->Get()) << k;
    ExpectAt(Card("7H")->Node()->Position(), drawnBefore);
    ExpectAt(Card("7H")->targetPositionCards, targetBefore);

    Tableau().SortCards();
    // With no tween running, the positions checked below are final without stepping any frames.
    EXPECT_EQ(table->engine.Tweens().ActiveCount(), 0u);  // no animation
    // 7H sits 0.3 below the anchor because the card under it, 5C, is face down. 5C and KS are the
    // bottom cards of their piles and lie on the anchors.
    const struct {
        const char* name;
        int pile;
        float dy;
    } placed[] = {{"5C", 0, 0.0f}, {"7H", 0, -0.3f}, {"KS", 6, 0.0f}};
    for (const auto& c : placed) {
        const Vec3 slot = table->TableauAnchor(c.pile) + Vec3(0, c.dy, 0);
        ExpectAt(Card(c.name)->Node()->Position(), slot, c.name);
        ExpectAt(Card(c.name)->targetPositionCards, slot, c.name);
        // Cards are also hung under the new anchor node, not just moved to its position.
        EXPECT_EQ(Card(c.name)->Node()->Parent(), Tableau().GetParrentOfCards(PileAt(c.pile))) << c.name;
    }
}
