/*
 * Checks how a card compares itself with another by colour and by rank, and what state InitCard
 * leaves behind. Face makes a bare data record, Holding wraps it in a CardProperties, and the
 * tests then ask the wrapper about a second record.
 */
#include <gtest/gtest.h>

#include "cards/card_properties.h"

namespace {
CardDataProperties Face(Enums::CardType suit, int rank) {
    CardDataProperties d;
    d.cardType = suit;
    d.cardValue = static_cast<Enums::CardVariables>(rank);
    return d;
}

// The record is passed by address and not copied here, so d has to outlive the returned object;
// callers pass named locals.
CardProperties Holding(const CardDataProperties& d) {
    CardProperties p;
    p.InitCard(&d, Enums::CardBoard::CardUse);
    return p;
}

TEST(CardProperties, SameColourByRedAndBlackSuits) {
    using T = Enums::CardType;
    struct Case {
        T mine, other;
        bool same;
    };
    // None matches no colour, whichever side it stands on.
    const Case cases[] = {{T::Heart, T::Diamond, true}, {T::Heart, T::Spade, false}, {T::Club, T::Spade, true},
                          {T::Diamond, T::Club, false}, {T::Spade, T::Spade, true},  {T::Heart, T::None, false},
                          {T::None, T::Heart, false}};
    for (const Case& c : cases) {
        // Ranks 5 and 9 are neither equal nor neighbours, so only the suits can decide the answer.
        const CardDataProperties mine = Face(c.mine, 5), other = Face(c.other, 9);
        EXPECT_EQ(Holding(mine).IsSameColorCard(&other), c.same)
            << static_cast<int>(c.mine) << " vs " << static_cast<int>(c.other);
    }
}

TEST(CardProperties, RankNeighboursAreExactlyOneApart) {
    const CardDataProperties six = Face(Enums::CardType::Club, 6), seven = Face(Enums::CardType::Heart, 7),
                             eight = Face(Enums::CardType::Spade, 8), otherSix = Face(Enums::CardType::Heart, 6);
    EXPECT_TRUE(Holding(six).IsSmallerThan(&seven));
    EXPECT_FALSE(Holding(six).IsSmallerThan(&otherSix));
    // Being lower is not enough: from 6 to 8 the gap is 2.
    EXPECT_FALSE(Holding(six).IsSmallerThan(&eight));
    EXPECT_TRUE(Holding(seven).IsBiggerThan(&six));
    EXPECT_FALSE(Holding(seven).IsBiggerThan(&seven));
    EXPECT_FALSE(Holding(seven).IsSmallerThan(nullptr));
}

TEST(CardProperties, InitCardStartsFaceDownWithTheGivenBoard) {
    const CardDataProperties d = Face(Enums::CardType::Heart, 1);
    CardProperties p;
    // Set to true beforehand, so the false below has to come from InitCard.
    p.IsCardUnlocked = true;
    p.InitCard(&d, Enums::CardBoard::CardHint);
    EXPECT_FALSE(p.IsCardUnlocked);
    EXPECT_TRUE(p.IsCardOnHidenHolder());
    EXPECT_EQ(p.GetDataProperties(), &d);
}
}  // namespace
