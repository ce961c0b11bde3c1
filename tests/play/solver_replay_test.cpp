// The solver's wins played in the game itself: the deal of a seed as the game deals it, and
// every move of the solution made the way a player makes it (a tap on the stock, a tap
// that sends a card up, a drag onto a pile), until the game declares its own win.

#include <gtest/gtest.h>

#include <cstdlib>

#include "cards/card_behaviour.h"
#include "play/game_manager.h"
#include "play/solver_table.h"
#include "solver/search.h"
#include "support/game/solver_text.h"
#include "support/game/test_table.h"
#include "table/hiden_cards_manager.h"
#include "table/playing_cards_manager.h"
#include "table/result_cards_manager.h"
#include "ui/touch_event_system.h"
#include "platform/scene_node.h"

namespace {

int EnvCount(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && std::atoi(v) > 0 ? std::atoi(v) : fallback;
}


int FoundationCards(const TestTable& table) {
    int n = 0;
    for (Enums::ResultManager f : kFoundations) n += static_cast<int>(table.foundations->Pile(f)->size());
    return n;
}

// Makes one move of the solution as a player would; false with the reason when the game
// did not take it.
bool PlayMove(TestTable& table, const solver::Move& m, std::string& why) {
    if (m.kind == solver::MoveKind::StockTap) {
        const bool recycle = table.stock->cardsUsingLock.empty();
        table.touch->TouchShowHintCards();
        table.Settle();
        // The stock ignores taps for a second after the waste is turned over.
        if (recycle) table.Seconds(1.05f);
        return true;
    }
    CardBehaviour* card = table.Card(solver::CardName(m.card));
    if (!card) {
        why = "no card " + solver::CardName(m.card);
        return false;
    }
    const bool toFoundation =
        m.kind == solver::MoveKind::WasteToFoundation || m.kind == solver::MoveKind::TableauToFoundation;
    if (toFoundation) {
        // A tap sends a card to the foundation that takes it.
        const int before = FoundationCards(table);
        table.TapCard(card);
        table.Settle();
        if (table.State() == Enums::StateGame::GameOver) return true;  // won: the rest is collected
        if (FoundationCards(table) <= before) why = solver::MoveText(m) + ": the tap did not put it up";
    } else {
        const auto pile = kTableauPiles[m.to];
        table.DragCard(card, table.tableau->GetLastPositionInHolder(pile));
        table.Settle();
        if (table.State() == Enums::StateGame::GameOver) return true;
        if (table.tableau->ReturnEnumHolder(card) != pile) why = solver::MoveText(m) + ": the drop was refused";
    }
    return why.empty();
}

struct ReplayCase {
    Enums::ModeGame mode;
    const char* name;
};

class SolverReplay : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(SolverReplay, WinsFoundByTheSolverAreWonInTheGame) {
    const Enums::ModeGame mode = GetParam().mode;
    const int deals = EnvCount("QUORVANE_SOLVER_REPLAY_DEALS", 100);
    solver::Limits limits;
    limits.maxStates = 200000;  // a win is what is checked here; the hard cases add nothing
    solver::Search search(limits);
    int won = 0;
    const int firstSeed = EnvCount("QUORVANE_SOLVER_REPLAY_FIRST", 1);
    for (int seed = firstSeed; seed < firstSeed + deals; ++seed) {
        Log::Capture log;
        Engine engine;
        TableOptions options;
        options.seed = static_cast<uint64_t>(seed);
        TestTable table(engine, options);
        ASSERT_TRUE(table.PlayUntilDealt(mode)) << "seed " << seed;
        const solver::Table dealt = solving::TableOfGame();
        const solver::Table expected = solving::DealOfSeed(static_cast<uint64_t>(seed), mode);
        ASSERT_EQ(DescribeTable(dealt), DescribeTable(expected)) << "seed " << seed << ": the deal of the seed";

        const solver::Result& r = search.Run(dealt);
        ASSERT_NE(r.verdict, solver::Verdict::InvalidTable) << solver::CheckTable(dealt);
        if (r.verdict != solver::Verdict::Winnable) continue;
        ++won;
        for (size_t i = 0; i < r.moves.size(); ++i) {
            ASSERT_EQ(table.State(), Enums::StateGame::Playing) << "seed " << seed << ", before move " << i + 1 << " of "
                                                                 << r.moves.size() << ": " << solver::MoveText(r.moves[i]);
            std::string why;
            ASSERT_TRUE(PlayMove(table, r.moves[i], why)) << "seed " << seed << ", move " << i + 1 << ": " << why << "\n  table: " << DescribeTable(solving::TableOfGame());
            // Every card of a pile lies below the one before, where a player can reach it.
            for (auto pile : kTableauPiles) {
                const auto& cards = *table.tableau->Pile(pile);
                for (size_t k = 1; k < cards.size(); ++k)
                    ASSERT_LT(cards[k]->Node()->Position().y, cards[k - 1]->Node()->Position().y - 0.01f)
                        << "seed " << seed << ": after move " << i + 1 << " (" << solver::MoveText(r.moves[i]) << ") pile "
                        << static_cast<int>(pile) + 1 << " card " << k;
            }
            // The game's own end comes with the last move, never before.
            if (table.State() == Enums::StateGame::GameOver) {
                ASSERT_EQ(i + 1, r.moves.size()) << "seed " << seed << ": the game ended after move " << i + 1;
            }
        }
        ASSERT_TRUE(table.RunUntil([&] { return FoundationCards(table) == 52; }, 20)) << "seed " << seed;
        EXPECT_EQ(table.State(), Enums::StateGame::GameOver) << "seed " << seed;
        EXPECT_TRUE(table.RunUntil([&] { return table.banner->ActiveSelf() && table.winContent->ActiveSelf(); }, 5))
            << "seed " << seed << ": no win banner";
    }
    EXPECT_GT(won, deals / 3);
}

INSTANTIATE_TEST_SUITE_P(Modes, SolverReplay,
                         ::testing::Values(ReplayCase{Enums::ModeGame::Easy, "Easy"}, ReplayCase{Enums::ModeGame::Hard, "Hard"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SolverTable, ReadsAGameInMidPlayWithItsFaceDownCards) {
    Log::Capture log;
    Engine engine;
    TableOptions options;
    options.runGameStart = false;
    TestTable table(engine, options);
    table.Arrange({.tableau = {"#5C TH", "", "#KS #2D QD", "JS", "", "", "#9H TC"},
                   .foundations = {"AH 2H"},
                   .stock = "#3D #4D #8S",
                   .waste = "9C",
                   .mode = Enums::ModeGame::Hard});
    const solver::Table t = solving::TableOfGame();
    EXPECT_EQ(t.drawCount, 3);
    EXPECT_EQ(t.tableau[0].faceDown, 1);
    EXPECT_EQ(t.tableau[2].faceDown, 2);
    EXPECT_EQ(solver::CardName(t.tableau[2].cards[1]), "2D");
    EXPECT_EQ(t.foundation[solver::Hearts], 2);
    EXPECT_EQ(t.foundation[solver::Clubs], 0);
    ASSERT_EQ(t.stock.size(), 3u);
    EXPECT_EQ(solver::CardName(t.stock.back()), "8S");
    ASSERT_EQ(t.waste.size(), 1u);
    EXPECT_EQ(solver::CardName(t.waste.back()), "9C");
}

}  // namespace
