// A dealt game: passing through the whole stock, recycling, and passing again turns the
// cards in the same order and keeps the table sound throughout.

#include "cards/card_behaviour.h"
#include "core/contains.h"
#include "support/game/table_invariants.h"
#include "support/game/test_table.h"
#include "table/hiden_cards_manager.h"

namespace {

class StockCycle : public TableFixture, public ::testing::WithParamInterface<Enums::ModeGame> {
protected:
    // Taps the stock until it is empty; returns the waste's top card after each tap.
    std::vector<CardBehaviour*> PassThroughStock() {
        HidenCardsManager& stock = *table->stock;
        std::vector<CardBehaviour*> tops;
        while (!stock.cardsUsingLock.empty()) {
            stock.DoShowingLockedCards();
            table->Settle();
            tops.push_back(stock.cardUsingUnlock.back());
            const std::vector<std::string> broken = CheckTableInvariants();
            EXPECT_TRUE(broken.empty()) << ::testing::PrintToString(broken);
            if (tops.size() > 30) break;  // a stock that never empties is a failure, not a hang
        }
        return tops;
    }
};

}  // namespace

TEST_P(StockCycle, TheSecondPassTurnsTheSameCardsInTheSameOrder) {
    const Enums::ModeGame mode = GetParam();
    ASSERT_TRUE(table->PlayUntilDealt(mode));
    HidenCardsManager& stock = *table->stock;
    ASSERT_EQ(stock.cardsUsingLock.size(), 24u);
    const int score = Contains::Score;

    const std::vector<CardBehaviour*> first = PassThroughStock();
    EXPECT_EQ(first.size(), mode == Enums::ModeGame::Easy ? 24u : 8u);
    EXPECT_EQ(stock.cardUsingUnlock.size(), 24u);

    stock.DoShowingLockedCards();  // the recycle
    table->Settle();
    EXPECT_EQ(stock.cardsUsingLock.size(), 24u);
    EXPECT_TRUE(stock.cardUsingUnlock.empty());
    const std::vector<std::string> broken = CheckTableInvariants();
    EXPECT_TRUE(broken.empty()) << ::testing::PrintToString(broken);
    table->Seconds(1.1f);  // past the lock

    EXPECT_EQ(PassThroughStock(), first);
    EXPECT_EQ(Contains::Score, score);  // turning and recycling score nothing
    EXPECT_EQ(Contains::Moves(), static_cast<int>(2 * first.size() + 1));
}

INSTANTIATE_TEST_SUITE_P(BothModes, StockCycle, ::testing::Values(Enums::ModeGame::Easy, Enums::ModeGame::Hard),
                         [](const ::testing::TestParamInfo<Enums::ModeGame>& info) {
                             return info.param == Enums::ModeGame::Easy ? std::string("Easy") : std::string("Hard");
                         });
