// The deal's number in the game: shown in the HUD, the number the game was started with
// for the first deal, a number of its own for the deal after a restart, and each number
// the deal the solver's DealOfSeed makes of it (what --seed N and #deal=N deal).
#include <gtest/gtest.h>

#include <string>

#include "content/scenes/game_session.h"
#include "play/game_manager.h"
#include "play/solver_table.h"
#include "platform/ui/button_view.h"
#include "platform/ui/text_view.h"
#include "solver/table.h"
#include "ui/dialog_system.h"
#include "ui/hud_system.h"

namespace {

using DealNumberTest = GameSessionTest;

std::string DealShown() {
    const HudSystem* hud = HudSystem::Instance();
    if (!hud || hud->UIDealDisplay.empty()) return "(no deal text)";
    const TextView* text = hud->UIDealDisplay.front().Get();
    return text && text->Node()->ActiveInHierarchy() ? text->text : "(hidden)";
}

// The dealt table against the deal of a number: the same cards on every pile and in the stock.
void ExpectDealOf(uint64_t number) {
    const solver::Table dealt = solving::TableOfGame();
    const solver::Table expected = solving::DealOfSeed(number, Enums::ModeGame::Easy);
    for (int k = 0; k < solver::kPiles; ++k)
        EXPECT_EQ(dealt.tableau[k].cards, expected.tableau[k].cards) << "pile " << k + 1 << " of deal " << number;
    EXPECT_EQ(dealt.stock, expected.stock) << "the stock of deal " << number;
}

TEST_F(DealNumberTest, TheFirstDealIsTheGivenNumberAndARestartDealsTheGameOfANewNumber) {
    SessionOptions options;
    options.seed = 158;
    GameSession s(options);
    ASSERT_TRUE(s.ReachWaiting());
    EXPECT_EQ(DealShown(), "Deal 158") << "shown while the mode is chosen";
    ASSERT_TRUE(s.ChooseModeAndDeal());
    EXPECT_EQ(GameManager::Instance()->deals.current, 158u);
    ExpectDealOf(158);

    s.TapNamed("RestartButton");
    s.Seconds(0.3f);
    DialogYesNo* dialog = DialogSystem::Instance()->dialogYesNo.Get();
    ASSERT_NE(dialog, nullptr);
    dialog->Node()->FindDescendant("YesButton")->GetComponent<ButtonView>()->Press();
    ASSERT_TRUE(s.ReachWaiting());
    const uint64_t next = GameManager::Instance()->deals.current;
    EXPECT_NE(next, 158u);
    EXPECT_EQ(DealShown(), "Deal " + std::to_string(next));
    ASSERT_TRUE(s.ChooseModeAndDeal());
    ExpectDealOf(next);
}

}  // namespace
