// The layout helpers: fanning by direction, the next slot of a pile, placement of a card
// under an anchor, and the pointer in world coordinates.

#include <cmath>

#include "core/contains.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "table/helper.h"
#include "table/layout_fixture.h"

namespace {

using Dir = Enums::Direction;

// One row of the direction table: a direction and the unit vector it should stand for. Tests
// multiply step by the gap and the number of gaps, so a single table gives the expected places for
// both Offset and SortCards.
struct DirectionCase {
    Dir direction;
    Vec3 step;  // the offset of one gap of 1
};

// Besides the four real directions, None and two values outside the enum must give a zero offset,
// so a bad stored value leaves cards where they are.
const DirectionCase kDirections[] = {
    {Dir::Up, {0, 1, 0}},
    {Dir::Right, {1, 0, 0}},
    {Dir::Left, {-1, 0, 0}},
    {Dir::Down, {0, -1, 0}},
    {Dir::None, {0, 0, 0}},
    {static_cast<Dir>(99), {0, 0, 0}},  // an unknown direction moves nothing
    {static_cast<Dir>(-1), {0, 0, 0}},
};

std::string Name(Dir d) { return "direction " + std::to_string(static_cast<int>(d)); }

}  // namespace

// The steps have no z part, so the 7 must come through unchanged. Down by 0.25, for example, takes
// (1, 2, 7) to (1, 1.75, 7).
TEST(HelperOffset, MovesByTheGapInEachDirectionAndKeepsZ) {
    const Vec3 p{1.0f, 2.0f, 7.0f};
    for (const DirectionCase& c : kDirections) {
        const Vec3 moved = Helper::Offset(p, c.direction, 0.25f);
        ExpectNear(moved, p + c.step * 0.25f, Name(c.direction));
    }
}

// With five cards and three fanned, the fan starts at index 5 - 3 = 2, which itself rests on the
// anchor; card 4 is then two gaps away. The last argument turns animation off, so the node must be
// at its target as soon as the call returns.
TEST_F(LayoutFixture, SortCardsStacksAllButTheLastCardsAndFansThoseInEveryDirection) {
    for (const DirectionCase& c : kDirections) {
        cards.clear();
        const std::vector<CardBehaviour*> stock = MakePile("ddddd");
        Helper::SortCards(stock, anchor, 3, c.direction, 0.1f, false);
        // Cards 0, 1 and 2 lie on the anchor, then one and two gaps further.
        const float gaps[] = {0, 0, 0, 1, 2};
        for (size_t i = 0; i < stock.size(); ++i) {
            const Vec3 expected = kAnchorAt + c.step * (0.1f * gaps[i]);
            ExpectNear(stock[i]->targetPositionCards, expected, Name(c.direction) + " card " + std::to_string(i));
            ExpectNear(stock[i]->Node()->Position(), expected, Name(c.direction) + " node " + std::to_string(i));
        }
    }
}

// The start of the fan must not go below the first card. Counting from 2 - 3 = -1 would push both
// cards one gap too far from the anchor.
TEST_F(LayoutFixture, SortCardsWithFewerCardsThanFannedStartsTheFanOnTheAnchor) {
    const std::vector<CardBehaviour*> waste = MakePile("UU");
    Helper::SortCards(waste, anchor, 3, Dir::Right, 0.5f, false);
    ExpectNear(waste[0]->targetPositionCards, kAnchorAt);
    ExpectNear(waste[1]->targetPositionCards, kAnchorAt + Vec3(0.5f, 0, 0));
}

// The direction alone decides the side. Card 3 of four is two gaps along, so it lies at -0.2;
// keeping the sign of -0.1 would send it to +0.2, on the wrong side.
TEST_F(LayoutFixture, SortCardsUsesTheDistanceWithoutItsSign) {
    const std::vector<CardBehaviour*> stock = MakePile("dddd");
    Helper::SortCards(stock, anchor, 3, Dir::Left, -0.1f, false);
    ExpectNear(stock[3]->targetPositionCards, kAnchorAt + Vec3(-0.2f, 0, 0));
}

// Two separate ways to get a plain stack: a fan of zero cards, and a fan of three whose direction
// has a zero step.
TEST_F(LayoutFixture, SortCardsWithNoFannedCardsOrNoDirectionPutsEveryCardOnTheAnchor) {
    const std::vector<CardBehaviour*> pile = MakePile("UUUU");
    Helper::SortCards(pile, anchor, 0, Dir::Down, 0.7f, false);
    for (CardBehaviour* card : pile) ExpectNear(card->targetPositionCards, kAnchorAt);
    Helper::SortCards(pile, anchor, 3, Dir::None, 0.7f, false);
    for (CardBehaviour* card : pile) ExpectNear(card->targetPositionCards, kAnchorAt);
}

// A negative count has to act like zero, not shift the start of the fan or index outside the list.
TEST_F(LayoutFixture, SortCardsWithANegativeCountStacksEveryCardOnTheAnchor) {
    const std::vector<CardBehaviour*> pile = MakePile("ddd");
    Helper::SortCards(pile, anchor, -5, Dir::Up, 1.0f, false);
    for (CardBehaviour* card : pile) ExpectNear(card->targetPositionCards, kAnchorAt);
}

// The gap after a card depends on that card's own face, not on the face of the one lying on it.
// For ddUU the steps are 0.3, 0.3 and 0.7, giving 0, -0.3, -0.6 and -1.3.
TEST_F(LayoutFixture, SortUnlockedCardsLeavesTheGapOfEachCardsOwnFace) {
    const std::vector<CardBehaviour*> pile = MakePile("ddUU");
    Helper::SortUnlockedCards(pile, anchor, Dir::Down, Contains::DistanceSortUnlockedCards,
                              Contains::DistanceSortLockedCards, false);
    const float ys[] = {0.0f, -0.3f, -0.6f, -1.3f};
    for (size_t i = 0; i < pile.size(); ++i) {
        ExpectNear(pile[i]->targetPositionCards, kAnchorAt + Vec3(0, ys[i], 0), "card " + std::to_string(i));
        ExpectNear(pile[i]->Node()->Position(), kAnchorAt + Vec3(0, ys[i], 0), "node " + std::to_string(i));
    }
    // The next free slot follows the same rule: the last card is face up, so it is -1.3 - 0.7 =
    // -2.0. The distances are given as positive numbers because this function, unlike the sorts,
    // keeps their sign.
    const Vec3 next = Helper::GetPositionInTheHolderCards(pile, Dir::Down, 0.7f, 0.3f);
    ExpectNear(next, kAnchorAt + Vec3(0, -2.0f, 0));
}

// UnlockedFanLength must agree with SortUnlockedCards for the same pile and distances, or a fan
// measured before sorting would not match the one laid out. ddUU measures 0.3 + 0.3 + 0.7 = 1.3:
// the last card's own gap is not counted, and an empty pile measures 0.
TEST_F(LayoutFixture, FanLengthIsHowFarTheLastCardOfTheSortRestsFromTheAnchor) {
    for (const char* faces : {"", "U", "d", "ddUU", "dddddd", "ddddddUUUUUUUUUUUUU", "UdUd"}) {
        cards.clear();
        const std::vector<CardBehaviour*> pile = MakePile(faces);
        Helper::SortUnlockedCards(pile, anchor, Dir::Down, -0.7f, 0.3f, false);
        const float rests = pile.empty() ? 0.0f : kAnchorAt.y - pile.back()->targetPositionCards.y;
        EXPECT_NEAR(Helper::UnlockedFanLength(pile, -0.7f, 0.3f), rests, 1e-4f) << "faces " << faces;
    }
}

// The face-down first card leaves 0.3 and the face-up second one 0.7, so the third card lies at
// 1.0 to the right although both distances are negative.
TEST_F(LayoutFixture, SortUnlockedCardsUsesTheDistancesWithoutTheirSigns) {
    const std::vector<CardBehaviour*> pile = MakePile("dUU");
    Helper::SortUnlockedCards(pile, anchor, Dir::Right, -0.7f, -0.3f, false);
    ExpectNear(pile[1]->targetPositionCards, kAnchorAt + Vec3(0.3f, 0, 0));
    ExpectNear(pile[2]->targetPositionCards, kAnchorAt + Vec3(1.0f, 0, 0));
}

// With no last card to measure from, the result is the world origin and not the pile's anchor. A
// caller with an empty pile has to use the anchor itself.
TEST_F(LayoutFixture, NextSlotOfAnEmptyListIsTheZeroVector) {
    const Vec3 next = Helper::GetPositionInTheHolderCards({}, Dir::Down, 0.7f, 0.3f);
    EXPECT_EQ(next.x, 0.0f);
    EXPECT_EQ(next.y, 0.0f);
    EXPECT_EQ(next.z, 0.0f);
}

TEST_F(LayoutFixture, NextSlotFollowsTheLastCardsFaceAndDirection) {
    struct Case {
        const char* faces;
        Dir direction;
        Vec3 offset;
    } cases[] = {
        {"d", Dir::Down, {0, -0.3f, 0}},  {"U", Dir::Down, {0, -0.7f, 0}},  {"Ud", Dir::Up, {0, 0.3f, 0}},
        {"dU", Dir::Right, {0.7f, 0, 0}}, {"U", Dir::Left, {-0.7f, 0, 0}}, {"U", Dir::None, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        const std::vector<CardBehaviour*> pile = MakePile(c.faces);
        const Vec3 last{1.5f, -2.0f, 4.0f};
        // Setting the last card's target by hand shows that the slot is measured from that card
        // alone. Its z of 4 must be kept too.
        pile.back()->targetPositionCards = last;
        const Vec3 next = Helper::GetPositionInTheHolderCards(pile, c.direction, 0.7f, 0.3f);
        ExpectNear(next, last + c.offset, std::string(c.faces) + " " + Name(c.direction));
    }
}

// Down by -0.7 goes up, from 1 to 1.7. The sorts drop the sign, so passing them and this function
// the same negative distance gives opposite sides.
TEST_F(LayoutFixture, NextSlotKeepsTheSignOfTheDistance) {
    const std::vector<CardBehaviour*> pile = MakePile("U");
    pile[0]->targetPositionCards = {0, 1, 0};
    ExpectNear(Helper::GetPositionInTheHolderCards(pile, Dir::Down, -0.7f, 0.3f), {0, 1.7f, 0});
}

// The face-up top card rests at -0.3, so the next slot is -0.3 - 0.7 = -1.0 below the anchor.
// Measuring from the node would make the slot follow a card that is being dragged or is still
// flying.
TEST_F(LayoutFixture, NextSlotIsTakenFromTheTargetPositionNotFromWhereTheNodeIsDrawn) {
    const std::vector<CardBehaviour*> pile = MakePile("dU", anchor);
    Helper::SortUnlockedCards(pile, anchor, Dir::Down, 0.7f, 0.3f, false);
    // The top card is dragged far away; its resting place is unchanged.
    pile[1]->Node()->SetPosition({9.0f, 9.0f, 0.0f});
    ExpectNear(Helper::GetPositionInTheHolderCards(pile, Dir::Down, 0.7f, 0.3f), kAnchorAt + Vec3(0, -1.0f, 0));
}

// Moving to a new parent resets the local scale to one, so a card shrunk elsewhere takes its
// normal size in the pile.
TEST_F(LayoutFixture, PlacingACardFromAnotherParentHangsItUnderTheAnchorWithScaleOne) {
    CardBehaviour* card = MakeCard(true);
    card->Node()->SetLocalScale({0.5f, 0.5f, 1.0f});
    Helper::SortCards({card}, anchor, 0, Dir::None, 0, false);
    EXPECT_EQ(card->Node()->Parent(), anchor);
    ExpectNear(card->Node()->LocalScale(), Vec3::One());
    ExpectNear(card->Node()->Position(), kAnchorAt);
}

TEST_F(LayoutFixture, PlacingACardAlreadyUnderTheAnchorKeepsItsPlaceAmongTheChildrenAndItsScale) {
    const std::vector<CardBehaviour*> pile = MakePile("UU", anchor);
    pile[0]->Node()->SetLocalScale({0.8f, 0.8f, 1.0f});
    // Listed top first, but the nodes keep their sibling order.
    Helper::SortCards({pile[1], pile[0]}, anchor, 0, Dir::None, 0, false);
    EXPECT_EQ(pile[0]->Node()->SiblingIndex(), 0);
    EXPECT_EQ(pile[1]->Node()->SiblingIndex(), 1);
    ExpectNear(pile[0]->Node()->LocalScale(), {0.8f, 0.8f, 1.0f});
}

// The resting place is known as soon as the call returns, while the node is still on its way. Code
// that computes the next slot in the same frame depends on this.
TEST_F(LayoutFixture, AnimatedPlacementSetsTheTargetAtOnceAndFliesTheNodeThereInATenthOfASecond) {
    CardBehaviour* card = MakeCard(false);
    const Vec3 start = card->Node()->Position();
    Helper::SortUnlockedCards({card}, anchor, Dir::Down, 0.7f, 0.3f, true);
    // Re-parented with its world position kept: still drawn where it was.
    EXPECT_EQ(card->Node()->Parent(), anchor);
    ExpectNear(card->Node()->Position(), start);
    ExpectNear(card->targetPositionCards, kAnchorAt);
    Frames(3);
    const Vec3 midway = card->Node()->Position();
    EXPECT_GT((midway - start).Magnitude(), 0.01f);
    EXPECT_GT((midway - kAnchorAt).Magnitude(), 0.01f);
    Frames(5);  // past 0.1 s
    ExpectNear(card->Node()->Position(), kAnchorAt);
}

// A null anchor must end both sorts before they touch a card: the parent stays the same, and the
// marker target (1, 1, 1) is not overwritten.
TEST_F(LayoutFixture, SortsWithoutAnAnchorPlaceNothing) {
    const std::vector<CardBehaviour*> pile = MakePile("UU");
    pile[0]->targetPositionCards = {1, 1, 1};
    Helper::SortCards(pile, nullptr, 3, Dir::Right, 0.5f, false);
    Helper::SortUnlockedCards(pile, nullptr, Dir::Down, 0.7f, 0.3f, false);
    EXPECT_EQ(pile[0]->Node()->Parent(), elsewhere);
    ExpectNear(pile[0]->targetPositionCards, {1, 1, 1});
}

TEST_F(LayoutFixture, PointerWorldPositionGoesThroughTheWorldCamera) {
    Camera& camera = engine.WorldCamera();
    camera.center = {1.0f, -2.0f, 0};
    camera.halfHeight = 5.0f;
    camera.pixelWidth = 1000;
    camera.pixelHeight = 500;  // 50 pixels per unit
    // The view is 10 units high over 500 pixels, so its middle is pixel (500, 250). The pointer is
    // 2 units right of it and 2 above, since pixel y grows downwards; added to the centre (1, -2)
    // this gives (3, 0).
    engine.Input().PointerMove({600.0f, 150.0f, 0});
    Frames(1);
    // 100 px right of the middle, 100 px above it.
    ExpectNear(Helper::GetWorldPosition(), {3.0f, 0.0f, 0});
}
