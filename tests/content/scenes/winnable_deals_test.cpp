// "Winnable deals only" in the real scenes: the switch in Options is stored and shown, and
// with it on a new game (the first one, a restart) deals a deal the solver has shown
// winnable in the chosen mode, which is the same deal as the one of its number, and the
// deal starts as soon as without the switch. With it off, or for a deal the player asked
// for, the deal is the one of the run's seed, as before.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/scenes/game_session.h"
#include "core/contains.h"
#include "platform/preference_store.h"
#include "platform/scene_node.h"
#include "platform/ui/toggle_view.h"
#include "play/game_manager.h"
#include "play/solver_budget.h"
#include "play/solver_table.h"
#include "play/winnable_deals.h"
#include "solver/search.h"
#include "support/game/solver_text.h"
#include "table/hiden_cards_manager.h"

namespace {

using WinnableDealsTest = GameSessionTest;

void SwitchOn(Engine& e) { e.Preferences().SetInt("WinnableDealsOnly", 1); }

// Frames from the tap on the mode to the first card leaving the stock.
int FramesToFirstDealtCard(GameSession& s, Enums::ModeGame mode) {
    s.TapNamed(mode == Enums::ModeGame::Hard ? "HardButton" : "EasyButton");
    for (int frame = 1; frame <= 600; ++frame) {
        s.Frames(1);
        const HidenCardsManager* stock = HidenCardsManager::Instance();
        if (stock && stock->cardsUsingLock.size() < static_cast<size_t>(Contains::NumberCards)) return frame;
    }
    return -1;
}

// The deal on the table is deal `number`'s, and the solver finds a win in it.
void ExpectWinnableDealOf(uint64_t number, Enums::ModeGame mode, const std::string& what) {
    const solver::Table dealt = solving::TableOfGame();
    EXPECT_EQ(DescribeTable(dealt), DescribeTable(solving::DealOfSeed(number, mode))) << what << ": deal " << number;
    const solver::Result result = solver::Solve(dealt);
    EXPECT_EQ(result.verdict, solver::Verdict::Winnable) << what << ": deal " << number;
    EXPECT_EQ(GameManager::Instance()->deals.current, number) << what << ": the number the game shows";
}

TEST_F(WinnableDealsTest, TheSwitchIsOffAtFirstAndATapStoresItAndTheDialogShowsItAgain) {
    GameSession s;
    ASSERT_TRUE(s.StartDealtGame());
    s.TapNamed("OptionsButton");
    s.Settle();
    SceneNode* toggleNode = s.Find("WinnableDealsToggle");
    ASSERT_NE(toggleNode, nullptr);
    auto* toggle = toggleNode->GetComponent<ToggleView>();
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_FALSE(Contains::IsWinnableDealsOnly());

    s.TapNode(toggleNode);
    s.Frames(2);
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_EQ(s.engine.Preferences().GetInt("WinnableDealsOnly", -1), 1);
    // From the tap on, the search fills the deals kept for both modes, and then rests.
    EXPECT_TRUE(s.RunUntil(
        [] {
            return Contains::WinnableDeals(Enums::ModeGame::Easy).size() == Contains::KeptWinnableDeals &&
                   Contains::WinnableDeals(Enums::ModeGame::Hard).size() == Contains::KeptWinnableDeals;
        },
        30));
    EXPECT_EQ(WinnableDeals::Instance()->NeededMode(), Enums::ModeGame::None);

    // Closed and opened again, the dialog shows what is stored.
    s.engine.Preferences().SetInt("WinnableDealsOnly", 0);
    s.TapNamed("CloseButton");
    s.Settle();
    s.TapNamed("OptionsButton");
    s.Settle();
    EXPECT_FALSE(toggle->IsOn());
}

TEST_F(WinnableDealsTest, AStoredSwitchIsShownOnInTheNextRun) {
    GameSession s({.prepare = SwitchOn});
    ASSERT_TRUE(s.StartDealtGame());
    s.TapNamed("OptionsButton");
    s.Settle();
    EXPECT_TRUE(s.Find("WinnableDealsToggle")->GetComponent<ToggleView>()->IsOn());
}

TEST_F(WinnableDealsTest, EveryNewGameDealsADealShownWinnableInItsMode) {
    GameSession s({.seed = 1, .prepare = SwitchOn});
    ASSERT_TRUE(s.ReachWaiting());
    // Behind the mode choice the search finds a deal of each mode.
    ASSERT_TRUE(s.RunUntil([] { return !Contains::WinnableDeals(Enums::ModeGame::Easy).empty(); }, 30));
    const uint64_t easy = Contains::WinnableDeals(Enums::ModeGame::Easy).front();
    ASSERT_TRUE(s.ChooseModeAndDeal(Enums::ModeGame::Easy));
    ExpectWinnableDealOf(easy, Enums::ModeGame::Easy, "the first game");
    const std::vector<uint64_t> left = Contains::WinnableDeals(Enums::ModeGame::Easy);
    EXPECT_EQ(std::count(left.begin(), left.end(), easy), 0) << "a deal is dealt once";

    // A restart through its button and the confirmation: a new scene, a new deal.
    s.TapNamed("RestartButton");
    s.Settle();
    s.TapNamed("YesButton");
    ASSERT_TRUE(s.ReachWaiting());
    ASSERT_TRUE(s.RunUntil([] { return !Contains::WinnableDeals(Enums::ModeGame::Hard).empty(); }, 60));
    const uint64_t hard = Contains::WinnableDeals(Enums::ModeGame::Hard).front();
    ASSERT_TRUE(s.ChooseModeAndDeal(Enums::ModeGame::Hard));
    ExpectWinnableDealOf(hard, Enums::ModeGame::Hard, "after a restart");
}

TEST_F(WinnableDealsTest, WithTheSwitchOffTheDealIsTheSeedsAndNothingIsSearched) {
    GameSession s({.seed = 3});  // deal 3 is one the solver shows cannot be won in Easy
    ASSERT_TRUE(s.ReachWaiting());
    s.Seconds(3);
    ASSERT_TRUE(s.ChooseModeAndDeal(Enums::ModeGame::Easy));
    EXPECT_EQ(DescribeTable(solving::TableOfGame()), DescribeTable(solving::DealOfSeed(3, Enums::ModeGame::Easy)));
    EXPECT_EQ(GameManager::Instance()->deals.current, 3u);
    EXPECT_TRUE(Contains::WinnableDeals(Enums::ModeGame::Easy).empty());
    EXPECT_TRUE(Contains::WinnableDeals(Enums::ModeGame::Hard).empty());

    // The next game draws a number of its own, as it did before the switch existed.
    s.TapNamed("RestartButton");
    s.Settle();
    s.TapNamed("YesButton");
    ASSERT_TRUE(s.ReachWaiting());
    ASSERT_TRUE(s.ChooseModeAndDeal(Enums::ModeGame::Easy));
    const uint64_t next = GameManager::Instance()->deals.current;
    EXPECT_NE(next, 3u);
    EXPECT_EQ(DescribeTable(solving::TableOfGame()), DescribeTable(solving::DealOfSeed(next, Enums::ModeGame::Easy)));
}

TEST_F(WinnableDealsTest, ADealThePlayerAskedForIsDealtEvenWithTheSwitchOn) {
    GameSession s({.seed = 3, .dealAsked = true, .prepare = SwitchOn});
    ASSERT_TRUE(s.ReachWaiting());
    ASSERT_TRUE(s.RunUntil([] { return !Contains::WinnableDeals(Enums::ModeGame::Easy).empty(); }, 30));
    ASSERT_TRUE(s.ChooseModeAndDeal(Enums::ModeGame::Easy));
    EXPECT_EQ(DescribeTable(solving::TableOfGame()), DescribeTable(solving::DealOfSeed(3, Enums::ModeGame::Easy)));
    EXPECT_EQ(GameManager::Instance()->deals.current, 3u);
    EXPECT_FALSE(Contains::WinnableDeals(Enums::ModeGame::Easy).empty()) << "the deals kept are left for later";

    // Only that first deal: the next game is a winnable one again.
    s.TapNamed("RestartButton");
    s.Settle();
    s.TapNamed("YesButton");
    ASSERT_TRUE(s.ReachWaiting());
    const uint64_t next = Contains::WinnableDeals(Enums::ModeGame::Easy).front();
    ASSERT_TRUE(s.ChooseModeAndDeal(Enums::ModeGame::Easy));
    ExpectWinnableDealOf(next, Enums::ModeGame::Easy, "the game after the asked one");
}

struct TimingCase {
    const char* name;
    Enums::ModeGame mode;
    bool waitForDeals;  // the player looks at the mode choice until a deal is ready
};

class WinnableDealTiming : public ::testing::TestWithParam<TimingCase> {
protected:
    Log::Capture log;
};

TEST_P(WinnableDealTiming, TheDealStartsWithinTwoFramesOfADealWithoutTheSwitch) {
    const TimingCase c = GetParam();
    int without = 0;
    {
        GameSession s;
        ASSERT_TRUE(s.ReachWaiting());
        without = FramesToFirstDealtCard(s, c.mode);
        ASSERT_GT(without, 0);
    }
    GameSession s({.prepare = SwitchOn});
    ASSERT_TRUE(s.ReachWaiting());
    // The tables of a slice count alone, however busy the machine running the test is.
    WinnableDeals::Instance()->slice.seconds = 3600;
    WinnableDeals::Instance()->awaitedSlice.seconds = 3600;
    if (c.waitForDeals) {
        ASSERT_TRUE(s.RunUntil([&] { return !Contains::WinnableDeals(c.mode).empty(); }, 60));
    }
    // A store with nothing ready yet: the second after the tap is the search's.
    if (!c.waitForDeals) Contains::SetWinnableDeals(c.mode, {});
    const int with = FramesToFirstDealtCard(s, c.mode);
    ASSERT_GT(with, 0);
    EXPECT_LE(with, without + 2) << "frames to the first card: " << with << " with the switch, " << without << " without";
    ASSERT_TRUE(s.RunUntil([&] { return s.State() == Enums::StateGame::Playing; }, 10));
    s.Settle();
    EXPECT_EQ(solver::Solve(solving::TableOfGame()).verdict, solver::Verdict::Winnable);
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "not checked"));
}

INSTANTIATE_TEST_SUITE_P(Modes, WinnableDealTiming,
                         ::testing::Values(TimingCase{"EasyWithDealsReady", Enums::ModeGame::Easy, true},
                                           TimingCase{"HardWithDealsReady", Enums::ModeGame::Hard, true},
                                           TimingCase{"EasyTappedAtOnce", Enums::ModeGame::Easy, false},
                                           TimingCase{"HardTappedAtOnce", Enums::ModeGame::Hard, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WinnableDealsTest, WhenNoWinnableDealIsFoundInTimeTheShuffledDealIsDealtAndTheLogSaysSo) {
    int without = 0;
    {
        GameSession s;
        ASSERT_TRUE(s.ReachWaiting());
        without = FramesToFirstDealtCard(s, Enums::ModeGame::Easy);
    }
    GameSession s({.prepare = SwitchOn});
    // A search that gets nowhere from here on, and nothing kept of what its first frames
    // found (the solver can find a deal of Easy within the frame that starts it).
    ASSERT_TRUE(s.RunUntil([] { return WinnableDeals::Instance() != nullptr; }, 10));
    WinnableDeals::Instance()->slice = {0, 0};
    WinnableDeals::Instance()->awaitedSlice = {0, 0};
    Contains::SetWinnableDeals(Enums::ModeGame::Easy, {});
    ASSERT_TRUE(s.ReachWaiting());
    ASSERT_TRUE(Contains::WinnableDeals(Enums::ModeGame::Easy).empty());
    const int with = FramesToFirstDealtCard(s, Enums::ModeGame::Easy);
    EXPECT_GT(with, without + 2);
    EXPECT_LE(with, without + solving::kLongestDealWaitFrames + 2);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "not checked"));
    ASSERT_TRUE(s.RunUntil([&] { return s.State() == Enums::StateGame::Playing; }, 10));
    s.Settle();
    EXPECT_EQ(DescribeTable(solving::TableOfGame()), DescribeTable(solving::DealOfSeed(1, Enums::ModeGame::Easy)))
        << "the deal shuffled at the game start";
}

}  // namespace
