// The start of a game: the cards prepared and shuffled into the stock, the wait for the
// mode, the deal of the seven piles and the start of play.

#include <memory>
#include <set>
#include <stdexcept>

#include <gtest/gtest.h>

#include "cards/data_system.h"
#include "cards/pool_system.h"
#include "core/contains.h"
#include "platform/preference_store.h"
#include "play/game_manager.h"
#include "play/game_play.h"
#include "play/time_system.h"
#include "play/undo_system.h"
#include "play_test_support.h"
#include "services/sound_systems.h"
#include "table/hiden_cards_manager.h"

namespace {

using play_test::FineSeconds;
using play_test::FineUntil;

// Drives the opening of a game in engine frames and checks what it leaves in the stock, the piles,
// the face-down list and the clock. After the first frame the shuffled deck lies in the stock and
// the state is Waiting; choosing a mode, directly or through PlayUntilDealt, lets the deal go on
// until the state becomes Playing. DealtCount adds up the seven piles, so tests can stop at a
// given point of the deal. Piles and stock are compared with cardGet, the shuffled list, by card
// pointer, which checks identity and order as well as numbers.
int DealtCount(const TestTable& table) {
    int n = 0;
    for (int k = 0; k < 7; ++k) n += static_cast<int>(table.tableau->Pile(static_cast<Enums::CardPlayingEnums>(k))->size());
    return n;
}

class GameStartTest : public TableFixture {};

TEST_F(GameStartTest, FirstFrameStacksTheShuffledDeckFaceDownInTheStock) {
    // Leftovers of an earlier game: without them the zero checks below would pass even if the
    // start cleared nothing.
    Contains::Score = 40;
    Contains::SetMoves(12);
    table->Frames(1);

    EXPECT_EQ(table->State(), Enums::StateGame::Waiting);
    EXPECT_EQ(table->gameManager->ModeGame, Enums::ModeGame::None);
    EXPECT_EQ(Contains::Score, 0);
    EXPECT_EQ(Contains::Moves(), 0);
    ASSERT_EQ(table->gamePlay->cardGet.size(), 52u);
    // Equal vectors mean the same cards in the same order, which the deal from the end of the list
    // depends on.
    EXPECT_EQ(table->stock->cardsUsingLock, table->gamePlay->cardGet);
    EXPECT_EQ(table->gamePlay->CardLocked.size(), 52u);
    // The set drops repeated pointers, so 52 entries here prove that no card is in the list twice;
    // the size check alone would not.
    std::set<CardBehaviour*> distinct(table->gamePlay->cardGet.begin(), table->gamePlay->cardGet.end());
    EXPECT_EQ(distinct.size(), 52u);
    for (CardBehaviour* card : table->gamePlay->cardGet) {
        EXPECT_FALSE(card->IsUnlocked());
        // Stock cards count as in play only until the deal: afterwards the 24 that remain must
        // answer false.
        EXPECT_TRUE(card->IsCardUseForPlaying());
        EXPECT_TRUE(card->Node()->ActiveSelf());
    }
    EXPECT_EQ(DealtCount(*table), 0);
}

TEST_F(GameStartTest, NothingIsDealtWhileNoModeIsChosen) {
    // Five seconds outlast a whole opening, about 1 + 27 * 0.07 = 2.9 seconds, so a deal that did
    // not wait for the mode would show here.
    table->Seconds(5);
    EXPECT_EQ(table->State(), Enums::StateGame::Waiting);
    EXPECT_EQ(DealtCount(*table), 0);
    EXPECT_EQ(table->stock->cardsUsingLock.size(), 52u);
    EXPECT_EQ(table->time->Second, 0);
}

TEST_F(GameStartTest, EasyDealGivesPileKItsKPlusOneCardsOnlyTheTopFaceUp) {
    ASSERT_TRUE(table->PlayUntilDealt(Enums::ModeGame::Easy));

    EXPECT_EQ(table->State(), Enums::StateGame::Playing);
    for (int k = 0; k < 7; ++k) {
        const auto& pile = *table->tableau->Pile(static_cast<Enums::CardPlayingEnums>(k));
        // The index is zero-based: k = 0 holds one card and k = 6 holds seven, 28 in all.
        ASSERT_EQ(pile.size(), static_cast<size_t>(k + 1)) << "pile " << k + 1;
        for (size_t i = 0; i < pile.size(); ++i) {
            // In a pile of three, cards 0 and 1 must be face down and card 2 face up.
            EXPECT_EQ(pile[i]->IsUnlocked(), i + 1 == pile.size()) << "pile " << k + 1 << " card " << i;
            EXPECT_TRUE(pile[i]->IsCardUseForPlaying());
        }
        // Face-down cards 0.3 apart from the anchor down.
        const Vec3 anchor = table->TableauAnchor(k);
        // Card i rests i steps below the anchor, so the third card (i = 2) is 0.6 lower. The
        // target is compared, not the node's present position, so a card still in flight would not
        // matter.
        for (size_t i = 0; i < pile.size(); ++i)
            EXPECT_EQ(pile[i]->targetPositionCards, Vec3(anchor.x, anchor.y - 0.3f * i, anchor.z));
    }
    // 52 cards less the 28 dealt.
    ASSERT_EQ(table->stock->cardsUsingLock.size(), 24u);
    for (CardBehaviour* card : table->stock->cardsUsingLock) {
        EXPECT_FALSE(card->IsUnlocked());
        EXPECT_FALSE(card->IsCardUseForPlaying());
    }
    EXPECT_TRUE(table->stock->cardUsingUnlock.empty());
    // The 24 stock cards and the 0 + 1 + ... + 6 = 21 covered pile cards; the seven top cards left
    // the list when they were turned up.
    EXPECT_EQ(table->gamePlay->CardLocked.size(), 45u);
    play_test::ExpectCardsRestOnTheirPiles(*table);
}

TEST_F(GameStartTest, DealTakesCardsFromTheEndOfTheShuffledList) {
    ASSERT_TRUE(table->PlayUntilDealt(Enums::ModeGame::Easy));
    // The list keeps all 52 cards after the deal, so its indices still tell the order in which
    // they were taken.
    const auto& shuffled = table->gamePlay->cardGet;
    ASSERT_EQ(shuffled.size(), 52u);

    // Replay the deal order: pass p gives one card to each pile p..6.
    std::array<std::vector<CardBehaviour*>, 7> expected;
    // Counts down from the last index. After 28 cards it stands at 23, the last of the cards left
    // for the stock.
    int next = 51;
    // Pass 0 hands shuffled[51] to pile 1 and so on to shuffled[45] for pile 7; pass 1 begins at
    // pile 2 with shuffled[44].
    for (int pass = 0; pass < 7; ++pass)
        for (int pile = pass; pile < 7; ++pile) expected[pile].push_back(shuffled[next--]);
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(*table->tableau->Pile(static_cast<Enums::CardPlayingEnums>(k)), expected[k]) << "pile " << k + 1;
    EXPECT_EQ(table->stock->cardsUsingLock, std::vector<CardBehaviour*>(shuffled.begin(), shuffled.begin() + 24));
}

TEST_F(GameStartTest, HardModeDealsTheSameWay) {
    ASSERT_TRUE(table->PlayUntilDealt(Enums::ModeGame::Hard));
    EXPECT_EQ(table->gameManager->ModeGame, Enums::ModeGame::Hard);
    EXPECT_EQ(DealtCount(*table), 28);
    EXPECT_EQ(table->stock->cardsUsingLock.size(), 24u);
}

TEST_F(GameStartTest, PlayStartsWithABackgroundTrackOnLoop) {
    ASSERT_TRUE(table->PlayUntilDealt(Enums::ModeGame::Easy));
    table->Seconds(1);
    ASSERT_NE(table->sound->MusicPlayer.Get(), nullptr);
    const SoundSource* music = table->sound->MusicPlayer.Get();
    ASSERT_NE(music->clip, nullptr);
    // The test accepts whichever of the three tracks is playing, so it does not depend on the
    // choice.
    const std::set<std::string> backgrounds = {"Background_I", "Background_II", "Background_III"};
    EXPECT_TRUE(backgrounds.count(music->clip->name)) << music->clip->name;
    EXPECT_TRUE(music->loop);
}

// The opening's waits, measured with a 1 ms frame: 1 second after the mode is chosen the
// first card leaves the stock, then one card every 0.07 seconds (two waits of 0.035).
TEST_F(GameStartTest, OpeningWaitsOneSecondAfterTheModeThenDealsEvery70Ms) {
    engine.Step(play_test::kFineFrame);
    ASSERT_EQ(table->State(), Enums::StateGame::Waiting);
    // Idle time before the choice must not count towards the one-second wait: a wait begun at the
    // first frame would end after only half a second here.
    FineSeconds(engine, 0.5f);
    table->gameManager->ModeGame = Enums::ModeGame::Easy;
    // Read with no frame between it and the choice, so it is the exact start of the wait.
    const double chosen = engine.Time().time;

    std::vector<double> dealtAt;
    // The ten-second limit ends the loop if the deal stalls, and the count check after it then
    // fails.
    while (dealtAt.size() < 28 && engine.Time().time < chosen + 10) {
        // Cards that arrive in the same frame get the same time, so two dealt together would show
        // up below as a gap of zero.
        engine.Step(play_test::kFineFrame);
        while (static_cast<int>(dealtAt.size()) < DealtCount(*table)) dealtAt.push_back(engine.Time().time);
    }
    ASSERT_EQ(dealtAt.size(), 28u);
    EXPECT_NEAR(dealtAt[0] - chosen, 1.0, 0.005);
    // A wait can end only on a frame, so each gap may be off by a frame or so; the 3 ms tolerance
    // allows for that.
    for (size_t i = 1; i < dealtAt.size(); ++i) EXPECT_NEAR(dealtAt[i] - dealtAt[i - 1], 0.07, 0.003) << "card " << i;

    // Play starts one frame after the deal's end, which is one wait after the last card.
    const double playing = FineUntil(engine, [&] { return table->State() == Enums::StateGame::Playing; }, 1);
    ASSERT_GT(playing, 0);
    EXPECT_NEAR(playing - dealtAt.back(), 0.07, 0.006);
}

TEST_F(GameStartTest, DealtCardJoinsItsPileBeforeItLands) {
    engine.Step(play_test::kFineFrame);
    table->gameManager->ModeGame = Enums::ModeGame::Easy;
    // A reference to the live pile, so the condition below sees it grow.
    const auto& pileSeven = *table->tableau->Pile(Enums::CardPlayingEnums::holderSeven);
    // Run until the last card of pile 7 has just left the stock; the one before it is
    // still in the air (0.07 s apart, 0.1 s flights).
    ASSERT_GT(FineUntil(engine, [&] { return pileSeven.size() == 7; }, 10), 0);
    // These are the 28th and 27th cards dealt: pass 6 serves only pile 7, and pass 5 ends with it.
    // The earlier one therefore has about 0.03 seconds of flight left.
    CardBehaviour* last = pileSeven[6];
    CardBehaviour* before = pileSeven[5];
    EXPECT_TRUE(engine.Tweens().HasTweens(before->Node()));
    // The new slot follows from the target of the card below, not from where that card is in the
    // air; otherwise the spacing would depend on the flight.
    EXPECT_EQ(last->targetPositionCards, before->targetPositionCards - Vec3(0, 0.3f, 0));
    EXPECT_TRUE(last->IsUnlocked());
    EXPECT_FALSE(before->IsUnlocked());
    // The card is already in the pile's list while its node still hangs under the moving holder.
    EXPECT_EQ(last->Node()->Parent(), table->movingHolder);
}

TEST(GameStartDeal, SameSeedGivesTheSameDealAndOtherSeedsDiffer) {
    Log::Capture log;
    auto deal = [](uint64_t seed) {
        Engine engine;
        // The run state is static and outlives each engine, so it is reset before every deal.
        Contains::ResetRunState();
        TableOptions options;
        options.seed = seed;
        TestTable table(engine, options);
        // EXPECT, because gtest's ASSERT macros return without a value and cannot be used in a
        // lambda that returns one.
        EXPECT_TRUE(table.PlayUntilDealt(Enums::ModeGame::Easy));
        return table.Snapshot();
    };
    const TableSnapshot first = deal(7);
    const TableSnapshot again = deal(7);
    const TableSnapshot other = deal(8);
    EXPECT_TRUE(first.SameTable(again)) << first.Describe() << again.Describe();
    EXPECT_FALSE(first.SameTable(other));
    // The remaining stock must differ too, not just the dealt piles.
    EXPECT_NE(first.stock, other.stock);
}

TEST_F(GameStartTest, StoredCandyStyleGivesCandyBacks) {
    // Stored before the first frame, because the start that runs in that frame picks the theme.
    engine.Preferences().SetString("Style", "Candy");
    table->Frames(1);
    EXPECT_EQ(table->gamePlay->GameThemes, Enums::Themes::Candy);
    for (CardBehaviour* card : table->gamePlay->cardGet) {
        ASSERT_NE(card->cardUI.UICards->GetSprite(), nullptr);
        EXPECT_EQ(card->cardUI.UICards->GetSprite()->name, "Candy/back");
    }
}

TEST_F(GameStartTest, StopAllRoutinesHaltsTheDeal) {
    engine.Step(play_test::kFineFrame);
    table->gameManager->ModeGame = Enums::ModeGame::Easy;
    // Cards come one at a time, so a count of exactly five is met, about 1 + 4 * 0.07 = 1.28
    // seconds after the choice.
    ASSERT_GT(FineUntil(engine, [&] { return DealtCount(*table) == 5; }, 5), 0);
    table->gamePlay->StopAllRoutines();
    // The other 23 cards would need about 1.6 seconds, so a deal still running would be noticed.
    table->Seconds(3);
    EXPECT_EQ(DealtCount(*table), 5);
    EXPECT_EQ(table->State(), Enums::StateGame::Waiting);
    for (const RoutineHandle& routine : table->gamePlay->handle) EXPECT_FALSE(engine.Routines().IsRunning(routine));
    // With an empty list the loop above would pass without checking anything.
    EXPECT_FALSE(table->gamePlay->handle.empty());
}

TEST_F(GameStartTest, PileWithoutAnchorIsSkippedAndItsCardsStayInTheStock) {
    // The anchor is removed from both orientations, so the pile has none whichever layout is in
    // use.
    table->tableau->LandscapeContentOnLeft.TransformCards_3 = nullptr;
    table->tableau->PortraitContentOnLeft.TransformCards_3 = nullptr;
    ASSERT_TRUE(table->PlayUntilDealt(Enums::ModeGame::Easy));
    EXPECT_TRUE(table->tableau->Pile(Enums::CardPlayingEnums::holderThree)->empty());
    // Pile 3 would have taken three cards: 28 - 3 = 25 are dealt and 24 + 3 = 27 stay behind.
    EXPECT_EQ(DealtCount(*table), 25);
    EXPECT_EQ(table->stock->cardsUsingLock.size(), 27u);
    // Every card is still somewhere on the table.
    size_t placed = table->stock->cardsUsingLock.size();
    placed += DealtCount(*table);
    EXPECT_EQ(placed, 52u);
}

// Here the tests set off the start themselves by enabling gamePlay after a first frame, which
// leaves room to spoil the pool or the history beforehand.
class PoolShortageTest : public play_test::ArrangedTable {};

TEST_F(PoolShortageTest, HistoryOfAnEarlierGameIsEmptiedAtTheStart) {
    table->Frames(1);
    table->undo->RecordState(table->Card("7H"), Vec3(), false, Enums::CardPlayingEnums::holderOne,
                             Enums::ResultManager::None, true, false, 0, false);
    ASSERT_EQ(table->undo->states.size(), 1u);
    table->gamePlay->SetEnabled(true);
    table->Frames(1);
    EXPECT_TRUE(table->undo->states.empty());
    EXPECT_TRUE(table->undo->history.empty());
}

TEST_F(PoolShortageTest, PoolWithMissingCardsIsRebuiltAtTheStart) {
    table->Frames(1);
    ASSERT_EQ(table->pool->GetNumberOfCards(), 52);
    table->pool->ItemProperties[3]->Node()->Destroy();
    table->pool->ItemProperties[4]->Node()->Destroy();
    // A frame passes before the count is read, so that the destroyed cards are gone from the pool.
    table->Frames(1);
    ASSERT_EQ(table->pool->GetNumberOfCards(), 50);

    table->gamePlay->SetEnabled(true);
    table->Frames(1);
    EXPECT_EQ(table->pool->GetNumberOfCards(), 52);
    EXPECT_EQ(table->gamePlay->cardGet.size(), 52u);
    EXPECT_EQ(table->stock->cardsUsingLock.size(), 52u);
}

TEST_F(PoolShortageTest, NoCardsToPlayWithStopsTheStartWithItsMessage) {
    table->Frames(1);
    // The styles go as well as the pool, since an empty pool alone could be rebuilt as in the test
    // above.
    table->data->cardStyle.clear();
    table->pool->ClearCards();
    table->Frames(1);
    table->gamePlay->SetEnabled(true);
    table->Frames(1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Can not play this game."));
    EXPECT_EQ(table->State(), Enums::StateGame::Waiting);
    EXPECT_TRUE(table->gamePlay->cardGet.empty());
    EXPECT_TRUE(table->gamePlay->handle.empty());
    // Choosing a mode now must have no effect: no routine was started that could be waiting for
    // it.
    table->gameManager->ModeGame = Enums::ModeGame::Easy;
    table->Seconds(3);
    EXPECT_EQ(table->State(), Enums::StateGame::Waiting);
}

TEST(GamePlayFaceDownList, EachCardIsListedOnceAndLeavesWhenTurnedUp) {
    Log::Capture log;
    Engine engine;
    Contains::ResetRunState();
    TableOptions options;
    // Without the game start, only the calls below change the face-down list.
    options.runGameStart = false;
    TestTable table(engine, options);
    table.Frames(1);
    GamePlay* play = table.gamePlay;
    CardBehaviour* a = table.Card("7H");
    CardBehaviour* b = table.Card("8S");
    play->CardLocked.clear();
    play->UpdatedLockedCard(a);
    play->UpdatedLockedCard(a);
    play->UpdatedLockedCard(b);
    EXPECT_EQ(play->CardLocked, (std::vector<CardBehaviour*>{a, b}));
    // Turning up a card that is not listed must leave the other entries alone.
    play->UpdateUnlockedCard(table.Card("KD"));
    EXPECT_EQ(play->CardLocked.size(), 2u);
    play->UpdateUnlockedCard(a);
    EXPECT_EQ(play->CardLocked, (std::vector<CardBehaviour*>{b}));
    play->UpdatedLockedCard(nullptr);
    EXPECT_EQ(play->CardLocked.size(), 1u);
}

}  // namespace
