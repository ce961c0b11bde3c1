// Undo as a round trip: random games played for a while, then undone action by action
// back to the deal, which must come back exactly.
#include <gtest/gtest.h>

#include "play/game_play.h"
#include "play/undo_system.h"
#include "support/game/game_driver.h"
#include "support/game/table_invariants.h"
#include "support/game/test_table.h"
#include "table/playing_cards_manager.h"
#include "table/result_cards_manager.h"

namespace {
// Plays seeded random games through the driver, then presses undo once for each recorded group and
// compares the table with the snapshot taken after the deal. RandomMove makes one input and waits
// for the flights to end; an input may change nothing, so the history's size, not the number of
// inputs, tells how many undos are due.
void RandomMove(GameDriver& driver, Random& rng) {
    std::vector<CardBehaviour*> cards = GameDriver::AllCards();
    CardBehaviour* card = cards[rng.Range(0, static_cast<int>(cards.size()))];
    // The upper bound is left out, as the card index above needs, so of the ten kinds four tap,
    // four drag and two press the stock.
    const int kind = rng.Range(0, 10);
    if (kind < 4) {
        driver.TapCard(card);
    } else if (kind < 8) {
        // 0 to 6 are tableau piles; 7 to 10 become foundations 0 to 3.
        const int pile = rng.Range(0, 11);
        const Vec3 to = pile < 7 ? PlayingCardsManager::Instance()->GetLastPositionInHolder(static_cast<Enums::CardPlayingEnums>(pile))
                                 : ResultCardsManager::Instance()->GetLastPositionInHolder(static_cast<Enums::ResultManager>(pile - 7));
        driver.DragCard(card, to);
    } else {
        driver.PressStock();
        driver.Frames(1);
    }
    driver.RunUntil([] { return GameDriver::NothingFlies(); }, 2);
}

TEST(UndoRoundTrip, UndoingEveryActionBringsBackTheDealExactly) {
    int roundTrips = 0;
    size_t undone = 0;
    for (uint64_t seed = 1; seed <= 24; ++seed) {
        Engine engine;
        const Log::PrintLevelScope quiet(LogLevel::Error);
        TableOptions options;
        options.seed = seed;
        TestTable table(engine, options);
        GameDriver driver(engine);
        Random rng(seed * 31);
        ASSERT_TRUE(driver.StartPlaying(seed % 2 == 0));
        const TableSnapshot deal = TableSnapshot::Take();

        // Stopping at 90 groups stays below the history's limit of 100, past which the oldest
        // groups are dropped and the deal could not be reached.
        for (int i = 0; i < 120 && GameDriver::IsPlaying() && table.undo->states.size() < 90; ++i) RandomMove(driver, rng);
        if (!GameDriver::IsPlaying()) continue;  // the game ended; nothing to take back
        const size_t groups = table.undo->states.size();
        ASSERT_GT(groups, 3u) << "seed " << seed << ": the random game made too few moves to test";

        for (size_t i = 0; i < groups; ++i) {
            driver.PressUndo();
            // A press before IsReadyUndo would be refused, and cards in flight would not show the
            // resting table.
            driver.RunUntil([] { return UndoSystem::Instance()->IsReadyUndo && GameDriver::NothingFlies(); }, 3);
            ASSERT_EQ(CheckTableInvariants(), std::vector<std::string>{}) << "seed " << seed << " after undo " << i;
        }
        EXPECT_TRUE(table.undo->states.empty());
        const TableSnapshot back = TableSnapshot::Take();
        EXPECT_TRUE(back.SameTable(deal)) << "seed " << seed << "\nexpected" << deal.Describe() << "got" << back.Describe();
        EXPECT_EQ(back.score, 0) << "seed " << seed;
        ++roundTrips;
        undone += groups;
    }
    // Ended games are skipped above, so this floor keeps the test from passing with hardly any
    // game undone.
    EXPECT_GE(roundTrips, 20) << "most random games must still be running when the undo starts";
    std::printf("undo round trips: %d games, %zu actions taken back\n", roundTrips, undone);
}
}  // namespace
