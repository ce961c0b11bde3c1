/*
 * Checks how the pool of cards is filled, rebuilt, reordered and emptied, and how card data is
 * found by style. Build only assembles the nodes and the cards appear in the next engine step, so
 * tests that change the data or the template do it between the two. Destroyed nodes are also
 * looked at only after a further step.
 */
#include "cards/deck_fixture.h"

namespace {
using testing_support::TestStyle;

TEST_F(DeckFixture, TheBuiltDeckHolds52InactiveFaceDownCardsInTheOrderOfTheDefaultData) {
    Build(false);
    engine.Step(1 / 60.0f);
    ASSERT_EQ(pool->GetNumberOfCards(), 52);
    EXPECT_EQ(manager->stateGame, Enums::StateGame::Start);
    const auto& faces = TestStyle(0).cardsData;
    for (int i = 0; i < 52; ++i) {
        CardBehaviour* card = PoolCard(i);
        EXPECT_EQ(card->GetDataCard(), faces[i]) << i;
        EXPECT_FALSE(card->IsUnlocked());
        EXPECT_TRUE(card->IsCardUseForPlaying());
        EXPECT_FALSE(card->Node()->ActiveSelf());
        EXPECT_EQ(card->Node()->Parent(), pool->Node());
        EXPECT_EQ(card->cardUI.UICards->GetSprite(), TestStyle(0).DefaultCards) << "face down shows the back";
    }
}

TEST_F(DeckFixture, WithoutAPoolTheGameCanNotStart) {
    Build(false, false);
    engine.Step(1 / 60.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "The game can not start!"));
    // The state stays None, where a scene with a pool reaches Start after the same single step.
    EXPECT_EQ(manager->stateGame, Enums::StateGame::None);
}

TEST_F(DeckFixture, AMissingDataEntryIsSkippedAndTheBuildEnds) {
    Build(false);
    CardStyle holed = TestStyle(0);
    holed.cardsData[10] = nullptr;
    data->cardStyle = {holed};
    engine.Step(1 / 60.0f);
    EXPECT_EQ(pool->GetNumberOfCards(), 51);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    // The hole leaves no gap in the pool: record 10 is skipped, so record 11 takes index 10.
    EXPECT_EQ(PoolCard(10)->GetDataCard(), TestStyle(0).cardsData[11]);
}

TEST_F(DeckFixture, ATemplateWithoutACardBuildsNothingAndEnds) {
    Build(false);
    data->cardTemplate = testing_support::BrokenCardTemplate();
    engine.Step(1 / 60.0f);
    engine.Step(1 / 60.0f);
    EXPECT_EQ(pool->GetNumberOfCards(), 0);
    EXPECT_EQ(engine.FindRoot("NotACard"), nullptr) << "the useless copies are destroyed";
    // 52 errors match the 52 records, so the second step has not started the failed build over.
    EXPECT_EQ(log.Count(LogLevel::Error), 52);
}

TEST_F(DeckFixture, RebuildingDestroysTheOldCardsFirst) {
    Build(false);
    engine.Step(1 / 60.0f);
    // A Ref turns false once its card is destroyed, which a raw pointer could not show, so it is
    // taken before the rebuild.
    Ref<CardBehaviour> old(PoolCard(0));
    manager->InitCards();
    engine.Step(1 / 60.0f);
    EXPECT_FALSE(old);
    EXPECT_EQ(pool->GetNumberOfCards(), 52);
}

TEST_F(DeckFixture, ReturnToPoolMovesACardToTheEndOnceAndDeactivatesIt) {
    Build(false);
    engine.Step(1 / 60.0f);
    CardBehaviour* first = PoolCard(0);
    // Activated and detached first, so that the inactive state and the parent checked below are
    // the work of ReturnToPool.
    first->Node()->SetActive(true);
    first->Node()->SetParent(nullptr);
    pool->ReturnToPool(first);
    pool->ReturnToPool(first);
    EXPECT_EQ(pool->GetNumberOfCards(), 52);
    EXPECT_EQ(PoolCard(51), first);
    EXPECT_FALSE(first->Node()->ActiveSelf());
    EXPECT_EQ(first->Node()->Parent(), pool->Node());
}

TEST_F(DeckFixture, CountingDropsCardsTheEngineDestroyed) {
    Build(false);
    engine.Step(1 / 60.0f);
    // The nodes are destroyed directly and not through the pool, which has to notice the loss
    // itself: 52 - 2 = 50.
    PoolCard(3)->Node()->Destroy();
    PoolCard(4)->Node()->Destroy();
    engine.Step(1 / 60.0f);
    EXPECT_EQ(pool->GetNumberOfCards(), 50);
    pool->ClearCards();
    engine.Step(1 / 60.0f);
    EXPECT_EQ(pool->GetNumberOfCards(), 0);
}

TEST_F(DeckFixture, DataLookupsByStyleId) {
    Build(false);
    // The lookup gives the address of the stored list and not a copy, so the pointer is good only
    // while that style stays in place.
    EXPECT_EQ(data->GetCardsData(1), &data->cardStyle[1].cardsData);
    EXPECT_EQ(data->GetDefaultCard(1), TestStyle(1).DefaultCards);
    EXPECT_EQ(data->GetCardsData(7), nullptr);
    EXPECT_EQ(data->GetDefaultCard(-1), nullptr);
}
}  // namespace
