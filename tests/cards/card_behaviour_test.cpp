/*
 * Puts one pooled card through turning, restyling, initialising and moving, and checks the
 * pictures it shows and the list of face-down cards that the game play keeps. The fixture builds
 * the whole scene and steps the engine once before each test, because the pool is filled during
 * that step. The tests then act on the card directly and step the engine again only where time or
 * the destruction of a node matters.
 */
#include "cards/deck_fixture.h"

namespace {
using testing_support::TestStyle;

struct CardTest : DeckFixture {
    CardBehaviour* card = nullptr;
    void SetUp() override {
        Build(true);
        engine.Step(1 / 60.0f);
        card = PoolCard(5);
    }
    // Counts entries instead of testing for presence, so a card listed twice shows up as 2.
    int LockedCount(CardBehaviour* c) { return static_cast<int>(std::count(play->CardLocked.begin(), play->CardLocked.end(), c)); }
};

TEST_F(CardTest, TurningFaceDownListsTheCardOnceAndFaceUpUnlistsIt) {
    // Emptied first, so the counts below do not depend on what the build left in the list.
    play->CardLocked.clear();
    card->UnlockCard(false);
    card->UnlockCard(false);
    EXPECT_EQ(LockedCount(card), 1);
    EXPECT_EQ(card->cardUI.UICards->GetSprite(), TestStyle(0).DefaultCards);
    card->UnlockCard(true);
    EXPECT_EQ(LockedCount(card), 0);
    EXPECT_EQ(card->cardUI.UICards->GetSprite(), card->GetDataCard()->CardSprite);
    EXPECT_EQ(card->cardUI.UICardsParrent->GetSprite(), card->GetDataCard()->CardSprite);
    CardBehaviour* other = PoolCard(6);
    card->UnlockCard(false);
    other->UnlockCard(true);  // never listed
    EXPECT_EQ(play->CardLocked, std::vector<CardBehaviour*>{card}) << "turning an unlisted card up leaves the list alone";
}

TEST_F(CardTest, AFaceDownCardShowsTheBackOfTheThemeInForce) {
    // The theme changes after the build, so the back has to be looked up at the moment the card
    // turns.
    play->GameThemes = Enums::Themes::Candy;
    card->UnlockCard(false);
    EXPECT_EQ(card->cardUI.UICards->GetSprite(), TestStyle(1).DefaultCards);
}

TEST_F(CardTest, UpdateStyleKeepsFaceAndBoardAndShowsTheNewPicture) {
    const CardDataProperties* candy = TestStyle(1).cardsData[5];
    card->UnlockCard(true);
    // CardHint differs from the built state, in which IsCardUseForPlaying is true, so a restyle
    // that reset the board would be noticed.
    card->UpdateStateCard(Enums::CardBoard::CardHint);
    card->UpdateStyle(candy);
    EXPECT_TRUE(card->IsUnlocked());
    EXPECT_FALSE(card->IsCardUseForPlaying());
    EXPECT_EQ(card->GetDataCard(), candy);
    EXPECT_EQ(card->cardUI.UICards->GetSprite(), candy->CardSprite);
}

TEST_F(CardTest, InitWithoutItsRecordFailsWithTheGamesMessage) {
    card->UpdateDataCard(nullptr);
    try {
        card->Init(TestStyle(0).cardsData[0], Enums::CardBoard::CardUse, true);
        // Reached only when Init returns normally.
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Cards was not found the properties.");
    }
}

TEST_F(CardTest, InitClearsTheDragFlagAndSetsTheFace) {
    card->IsDrag = true;
    card->Init(TestStyle(0).cardsData[1], Enums::CardBoard::CardHint, true);
    EXPECT_FALSE(card->IsDrag);
    EXPECT_TRUE(card->IsUnlocked());
    EXPECT_EQ(card->GetDataCard(), TestStyle(0).cardsData[1]);
}

TEST_F(CardTest, WithoutAGamePlayAFaceDownCardShowsTheDefaultBack) {
    // The pointer in play must not be used after the step below, which completes the destruction.
    play->Node()->Destroy();
    engine.Step(1 / 60.0f);
    ASSERT_EQ(GamePlay::Instance(), nullptr);
    card->UnlockCard(true);
    card->UnlockCard(false);
    EXPECT_EQ(card->cardUI.UICards->GetSprite(), TestStyle(0).DefaultCards);
}

TEST_F(CardTest, MovingAgainLandsTheFirstFlightAndRunsItsLandingFirst) {
    card->Node()->SetActive(true);
    int landings = 0;
    card->MovingToPosition({5, 0, 0}, false, [&] { ++landings; });
    // 0.02 s is a fifth of the flight time, so the first flight is still under way.
    engine.Step(0.02f);
    card->MovingToPosition({0, 5, 0}, false, nullptr);
    EXPECT_EQ(landings, 1);
    EXPECT_EQ(card->Node()->Position(), Vec3(5, 0, 0)) << "the first flight ended where it was going";
    for (int i = 0; i < 10; ++i) engine.Step(0.02f);
    EXPECT_EQ(card->Node()->Position(), Vec3(0, 5, 0));
}

TEST_F(CardTest, AFlightTakesATenthOfASecond) {
    card->Node()->SetActive(true);
    bool landed = false;
    card->MovingToPosition({1, 1, 0}, false, [&] { landed = true; });
    // Five steps make 0.095 s, just short of 0.1 s; the sixth makes 0.114 s.
    for (int i = 0; i < 5; ++i) engine.Step(0.019f);
    EXPECT_FALSE(landed);
    engine.Step(0.019f);
    EXPECT_TRUE(landed);
}
}  // namespace
