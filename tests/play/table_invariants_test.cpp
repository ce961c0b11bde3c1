// The soak's table check itself: a pile whose cards draw out of their order is caught.
#include <gtest/gtest.h>

#include <string>

#include "cards/card_behaviour.h"
#include "platform/log.h"
#include "platform/scene_node.h"
#include "support/game/arrange_table.h"
#include "support/game/game_driver.h"
#include "support/game/table_invariants.h"
#include "support/game/test_table.h"

TEST(TableInvariants, ACardDrawnBelowTheCardUnderItIsCaught) {
    Engine engine;
    const Log::PrintLevelScope quiet(LogLevel::Error);
    TestTable table(engine);
    GameDriver driver(engine);
    driver.RunUntil([] { return GameDriver::IsWaitingForMode(); }, 5);
    driver.ChooseMode(false);
    driver.RunUntil([] { return GameDriver::IsPlaying(); }, 10);
    driver.RunUntil([] { return GameDriver::NothingFlies(); }, 5);
    // One pile of four; the other 48 cards face down in the stock.
    std::string stock;
    for (char suit : std::string("CDHS"))
        for (char rank : std::string("A23456789TJQK")) {
            const std::string name = std::string(1, rank) + suit;
            if (name != "5C" && name != "8H" && name != "7S" && name != "6D") stock += (stock.empty() ? "#" : " #") + name;
        }
    ArrangeTable({.tableau = {"#5C 8H 7S 6D"}, .stock = stock});
    driver.Frames(2);
    ASSERT_EQ(CheckTableInvariants(), std::vector<std::string>{});

    SceneNode* upper = FindCard("6D")->Node();
    SceneNode* lower = FindCard("8H")->Node();
    ASSERT_EQ(upper->Parent(), lower->Parent()) << "the case needs one anchor for the pile";
    upper->SetSiblingIndex(lower->SiblingIndex());  // the six now draws under the eight
    const std::vector<std::string> problems = CheckTableInvariants();
    ASSERT_FALSE(problems.empty()) << "a pile drawn out of its order passed";
    bool named = false;
    for (const std::string& p : problems) named = named || p.find("draws above") != std::string::npos;
    EXPECT_TRUE(named) << problems.front();
}
