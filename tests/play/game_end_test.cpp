// The end of a game: the win with its collection and banner, and the loss.

#include <gtest/gtest.h>

#include "core/contains.h"
#include "play/game_manager.h"
#include "play/game_play.h"
#include "play_test_support.h"
#include "table/hiden_cards_manager.h"
#include "table/playing_cards_manager.h"
#include "ui/hud_system.h"

namespace {

using play_test::ArrangedTable;
using play_test::Layout;
using play_test::FineUntil;


// Every card of a suit from the ace up to the given rank, e.g. SuitUpTo('H', 11) = "AH .. JH".
std::string SuitUpTo(char suit, int top) {
    // Index r holds rank r + 1, so 'T' stands for ten and the king is at index 12. The given rank
    // may be 0, which gives an empty string, up to 13.
    static const char ranks[] = "A23456789TJQK";
    std::string out;
    for (int r = 0; r < top; ++r) {
        // The space goes before each card except the first, so the list has none at either end.
        if (!out.empty()) out += ' ';
        out += ranks[r];
        out += suit;
    }
    return out;
}

// Adds up the seven tableau piles. A card stops counting when it leaves its pile, so a falling
// number marks the start of a flight.
int TableauCount(const TestTable& table) {
    int n = 0;
    for (int k = 0; k < 7; ++k) n += static_cast<int>(table.tableau->Pile(static_cast<Enums::CardPlayingEnums>(k))->size());
    return n;
}

bool WinBannerShown(const TestTable& table) {
    // Both contents sit on the same banner, so the check also requires that the other one is
    // hidden.
    return table.banner->ActiveSelf() && table.winContent->ActiveSelf() && !table.loseContent->ActiveSelf();
}

bool LoseBannerShown(const TestTable& table) {
    return table.banner->ActiveSelf() && table.loseContent->ActiveSelf() && !table.winContent->ActiveSelf();
}

class GameEndTest : public ArrangedTable {
protected:
    // Four cards left: the queen of hearts on a face-down king of spades, and two kings.
    void ArrangeNearlyWon() {
        // A '#' marks a face-down card. The foundations hold 12 clubs, 11 hearts, 13 diamonds and
        // 12 spades, 48 in all, which with the four on the tableau makes a full deck.
        table->Arrange(Layout({"#KS QH", "KC", "KH"}, {SuitUpTo('C', 12), SuitUpTo('H', 11), SuitUpTo('D', 13), SuitUpTo('S', 12)}, "",
                              ""));
    }
};

// Turning the last face-down card with stock and waste empty wins at once: the tableau is
// collected one card every 0.07 seconds and the banner comes 1 second after the last.
TEST_F(GameEndTest, LastTurnedCardWinsAndTheTableauIsCollectedOneByOne) {
    ArrangeNearlyWon();
    // The queen goes onto the jack of hearts, which turns the king of spades and leaves no card
    // face down.
    table->TapCard(table->Card("QH"));
    ASSERT_TRUE(table->Card("KS")->IsUnlocked());

    std::vector<double> flights;
    // A limit in game time, so that a win that never comes fails the test and does not loop for
    // ever.
    const double end = engine.Time().time + 5;
    // Read after the tap, when the three kings are left, so the queen's own move is not taken for
    // part of the collection.
    int last = TableauCount(*table);
    double bannerAt = -1;
    while (engine.Time().time < end && bannerAt < 0) {
        engine.Step(play_test::kFineFrame);
        // Notes one time for each card gone since the last frame. Two cards leaving in the same
        // frame would give equal times, and the check of the gap would fail.
        for (int now = TableauCount(*table); now < last; --last) flights.push_back(engine.Time().time);
        if (WinBannerShown(*table)) bannerAt = engine.Time().time;
    }
    EXPECT_EQ(table->State(), Enums::StateGame::GameOver);
    ASSERT_EQ(flights.size(), 3u);
    EXPECT_NEAR(flights[1] - flights[0], 0.07, 0.003);
    EXPECT_NEAR(flights[2] - flights[1], 0.07, 0.003);
    ASSERT_GT(bannerAt, 0);
    EXPECT_NEAR(bannerAt - flights.back(), 1.0, 0.005);
    // Lets remaining movement finish before the foundations are counted; each must then hold its
    // whole suit.
    table->Settle();
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(table->foundations->Pile(static_cast<Enums::ResultManager>(k))->size(), 13u) << "foundation " << k;
}

TEST_F(GameEndTest, WinCheckDuringTheCollectionStartsNoSecondWin) {
    table->Arrange(Layout({"KS", "KC", "KH"}, {SuitUpTo('C', 12), SuitUpTo('H', 12), SuitUpTo('D', 13), SuitUpTo('S', 12)}, "", ""));
    table->gamePlay->DoCheckWiningCondition();
    // The handle identifies this run of the win routine. A second start would store a different
    // one, so finding the same handle still running shows that the later check left it alone.
    const RoutineHandle win = table->gamePlay->winingHandle;
    ASSERT_TRUE(engine.Routines().IsRunning(win));
    EXPECT_EQ(table->State(), Enums::StateGame::GameOver);
    table->Frames(1);
    table->gamePlay->DoCheckWiningCondition();
    EXPECT_EQ(table->gamePlay->winingHandle, win);
    EXPECT_TRUE(engine.Routines().IsRunning(win));
    ASSERT_TRUE(table->RunUntil([&] { return WinBannerShown(*table); }, 5));
    EXPECT_EQ(TableauCount(*table), 0);
}

TEST_F(GameEndTest, NoMoveLeftShowsTheLoseBannerAndEndsTheGame) {
    // Stock and waste empty, no tableau move, no empty pile.
    table->Arrange(Layout({"#3C 5H", "#4D 9S", "#8H JD", "#2S 3D", "#TD 8C", "#7H 7C", "#6D KS"}, {}, "", ""));
    // Of the face-up cards, 5H needs a black six, 9S a red ten, JD a black queen, 3D a black four,
    // 8C a red nine and 7C a red eight. None of these is showing, and KS has no empty pile to go
    // to.
    table->gamePlay->CheckIsConditionLose();
    EXPECT_TRUE(table->gamePlay->IsCanotMove());
    EXPECT_EQ(table->State(), Enums::StateGame::GameOver);
    EXPECT_TRUE(LoseBannerShown(*table));
    table->Frames(2);
    // The banner is already up by now, and the routine that raised it must have ended by itself.
    EXPECT_FALSE(engine.Routines().IsRunning(table->gamePlay->lostHandle));
}

TEST_F(GameEndTest, UnplayableWasteWithEmptyStockIsALoss) {
    // The waste is written bottom first, so 3S is on top. It needs a red four, and the king
    // beneath it needs an empty pile; there is neither.
    table->Arrange(Layout({"#3C 5H", "#4D 9S", "#8H JD", "#2S 3D", "#TD 8C", "#7H 7C", "#6D KS"}, {}, "", "KH 3S"));
    table->gamePlay->CheckIsConditionLose();
    EXPECT_EQ(table->State(), Enums::StateGame::GameOver);
    EXPECT_TRUE(LoseBannerShown(*table));
}

TEST_F(GameEndTest, KingAtTheBottomOfItsPileDoesNotSaveTheGame) {
    // The king already lies at the bottom of its pile. Moving the run to the empty pile would turn
    // no card and only empty another pile, so it does not count as a move.
    table->Arrange(Layout({"KH QS", "", "#8H 5H", "#2S 3D", "#TD 8C", "#7H 7C", "#6D 9S"}, {}, "", "9D"));
    EXPECT_TRUE(table->gamePlay->IsCanotMove());
}

TEST_F(GameEndTest, LoseCheckOutsidePlayingDoesNothing) {
    table->Arrange(Layout({"#3C 5H", "#4D 9S", "#8H JD", "#2S 3D", "#TD 8C", "#7H 7C", "#6D KS"}, {}, "", ""));
    // The same lost table as before, so only the state can keep the check from ending the game.
    table->gameManager->stateGame = Enums::StateGame::Waiting;
    table->gamePlay->CheckIsConditionLose();
    table->Frames(2);
    EXPECT_EQ(table->State(), Enums::StateGame::Waiting);
    EXPECT_FALSE(table->banner->ActiveSelf());
}

TEST_F(GameEndTest, LastMoveThatLeavesNoneLosesOnLanding) {
    // Moving the five of hearts onto the six of spades is the last move there is.
    table->Arrange(Layout({"#3C 5H", "#4D 9S", "#8H JD", "#2S 3D", "#TD 8C", "#7H 7C", "#6D 6S"}, {}, "", ""));
    // The move turns 3C, which needs a red four and finds none. The loss can be judged only after
    // the landing, once that card is known.
    table->TapCard(table->Card("5H"));
    table->Settle();
    EXPECT_TRUE(table->Card("3C")->IsUnlocked());
    EXPECT_EQ(table->State(), Enums::StateGame::GameOver);
    EXPECT_TRUE(LoseBannerShown(*table));
}

TEST_F(GameEndTest, StopAllRoutinesEndsTheWinRoutine) {
    table->Arrange(Layout({"KS", "KC", "KH"}, {SuitUpTo('C', 12), SuitUpTo('H', 12), SuitUpTo('D', 13), SuitUpTo('S', 12)}, "", ""));
    table->gamePlay->DoCheckWiningCondition();
    ASSERT_TRUE(engine.Routines().IsRunning(table->gamePlay->winingHandle));
    table->gamePlay->StopAllRoutines();
    EXPECT_FALSE(engine.Routines().IsRunning(table->gamePlay->winingHandle));
    // The three flights and the one-second wait take well under 3 seconds, so a routine still
    // alive would have shown the banner by now.
    table->Seconds(3);
    EXPECT_FALSE(table->banner->ActiveSelf());
}

struct EndCase {
    const char* name;
    TableLayout layout;
};

// GoogleTest finds this overload by the argument's type and prints the case's name where it would
// otherwise dump the raw bytes of the struct.
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class NoWinYet : public ArrangedTable, public ::testing::WithParamInterface<EndCase> {};

TEST_P(NoWinYet, WinCheckStartsNothing) {
    table->Arrange(GetParam().layout);
    table->gamePlay->DoCheckWiningCondition();
    // Each table is one card short of a win, and that card alone has to hold it back.
    EXPECT_FALSE(table->gamePlay->IsUnlockedAllCards());
    EXPECT_FALSE(engine.Routines().IsRunning(table->gamePlay->winingHandle));
    EXPECT_EQ(table->State(), Enums::StateGame::Playing);
}

// In the first two tables the king of diamonds is the missing card, kept on the waste or in the
// stock. In the third it lies open on the tableau, and the face-down king of spades is what
// prevents the win.
const EndCase kNoWinCases[] = {
    {"CardOnTheWaste", Layout({"KS", "KC", "KH"}, {SuitUpTo('C', 12), SuitUpTo('H', 12), SuitUpTo('D', 12), SuitUpTo('S', 12)}, "", "KD")},
    {"CardInTheStock", Layout({"KS", "KC", "KH"}, {SuitUpTo('C', 12), SuitUpTo('H', 12), SuitUpTo('D', 12), SuitUpTo('S', 12)}, "#KD", "")},
    {"FaceDownTableauCard",
     Layout({"#KS", "KC", "KH", "KD"}, {SuitUpTo('C', 12), SuitUpTo('H', 12), SuitUpTo('D', 12), SuitUpTo('S', 12)}, "", "")},
};

INSTANTIATE_TEST_SUITE_P(Tables, NoWinYet, ::testing::ValuesIn(kNoWinCases),
                         [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

class MoveStillLeft : public ArrangedTable, public ::testing::WithParamInterface<EndCase> {};

TEST_P(MoveStillLeft, LoseCheckEndsWithoutBanner) {
    table->Arrange(GetParam().layout);
    EXPECT_FALSE(table->gamePlay->IsCanotMove());
    // The direct question comes first, then the full check, which must come to the same answer and
    // leave the game running.
    table->gamePlay->CheckIsConditionLose();
    table->Frames(2);
    EXPECT_EQ(table->State(), Enums::StateGame::Playing);
    EXPECT_FALSE(table->banner->ActiveSelf());
}

// The first three tables are the lost one with a single change: a card in the stock; 4C in place
// of 7C, which can go onto 5H or take 3D; or 4S on top of the waste, which fits 5H. In the last,
// moving the king's run to the empty pile turns 3C, so here that move is worth something.
const EndCase kMoveLeftCases[] = {
    {"CardLeftInTheStock",
     Layout({"#3C 5H", "#4D 9S", "#8H JD", "#2S 3D", "#TD 8C", "#7H 7C", "#6D KS"}, {}, "#KH", "")},
    {"TableauMove", Layout({"#3C 5H", "#4D 9S", "#8H JD", "#2S 3D", "#TD 8C", "#7H 4C", "#6D KS"}, {}, "", "")},
    {"PlayableWasteCard",
     Layout({"#3C 5H", "#4D 9S", "#8H JD", "#2S 3D", "#TD 8C", "#7H 7C", "#6D KS"}, {}, "", "KH 4S")},
    // The king run could still go to the empty pile.
    {"KingRunAndAnEmptyPile",
     Layout({"#3C KH QS", "", "#8H 5H", "#2S 3D", "#TD 8C", "#7H 7C", "#6D 9S"}, {}, "", "9D")},
};

INSTANTIATE_TEST_SUITE_P(Tables, MoveStillLeft, ::testing::ValuesIn(kMoveLeftCases),
                         [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

// A king on the waste with an empty pile for it. The tableau has no move and no king run;
// the other waste cards can go nowhere. In Easy every waste card comes on top again after
// a recycle; in Hard only the top card and those a later pass of threes turns last (for
// seven cards: indices 6, 5 and 2).
struct WasteKingCase {
    const char* name;
    Enums::ModeGame mode;
    // Decides whether the second pile is left empty or holds 9S on a face-down card; the other
    // piles are the same in each case.
    bool emptyPile;
    const char* waste;  // bottom first
    bool lost;
};

void PrintTo(const WasteKingCase& c, std::ostream* os) { *os << c.name; }

class WasteKing : public ArrangedTable, public ::testing::WithParamInterface<WasteKingCase> {};

TEST_P(WasteKing, SavesTheGameOnlyWhenReachableAndAPileIsEmpty) {
    const WasteKingCase& c = GetParam();
    // The last pile shows 9C here, not a king, so a king can come only from the waste.
    TableLayout layout = Layout({"#3C 5H", c.emptyPile ? "" : "#4D 9S", "#8H JD", "#2S 3D", "#TD 8C", "#7H 7C", "#6D 9C"},
                                {}, "", c.waste);
    // Layout takes no mode, so it is set afterwards, but before Arrange uses the layout.
    layout.mode = c.mode;
    table->Arrange(layout);
    EXPECT_EQ(table->gamePlay->IsCanotMove(), c.lost);
    table->gamePlay->CheckIsConditionLose();
    table->Frames(2);
    EXPECT_EQ(table->State(), c.lost ? Enums::StateGame::GameOver : Enums::StateGame::Playing);
    EXPECT_EQ(LoseBannerShown(*table), c.lost);
}

// Hard turns three at a time from the bottom of the old waste: indices 0 to 2 leave 2 on top, 3 to
// 5 leave 5, and the single card left over is 6. A king at 4 stays covered by 5, and one at 0 by
// 2. The case with QC on top shows that an empty pile helps no card but a king.
const WasteKingCase kWasteKingCases[] = {
    {"EasyKingOnTopAndAnEmptyPile", Enums::ModeGame::Easy, true, "2H 6C KS", false},
    {"EasyKingAtTheBottomAndAnEmptyPile", Enums::ModeGame::Easy, true, "KS 2H 6C QC", false},
    {"EasyKingOnTopWithoutAnEmptyPile", Enums::ModeGame::Easy, false, "2H 6C KS", true},
    {"EasyOnlyAKingRunOnTheTableauWouldCount", Enums::ModeGame::Easy, true, "2H 6C QC", true},
    {"HardKingOnTopAndAnEmptyPile", Enums::ModeGame::Hard, true, "2H 6C QC 6S QS 2D KS", false},
    {"HardKingAtIndexFiveAndAnEmptyPile", Enums::ModeGame::Hard, true, "2H 6C QC 6S QS KS 2D", false},
    {"HardKingAtIndexTwoAndAnEmptyPile", Enums::ModeGame::Hard, true, "2H 6C KS 6S QS 4H 2D", false},
    {"HardKingAtIndexFourIsOutOfReach", Enums::ModeGame::Hard, true, "2H 6C QC 6S KS 4H 2D", true},
    {"HardKingAtTheBottomIsOutOfReach", Enums::ModeGame::Hard, true, "KS 6C QC 6S QS 4H 2D", true},
    {"HardKingOnTopWithoutAnEmptyPile", Enums::ModeGame::Hard, false, "2H 6C QC 6S QS 2D KS", true},
};

INSTANTIATE_TEST_SUITE_P(Tables, WasteKing, ::testing::ValuesIn(kWasteKingCases),
                         [](const ::testing::TestParamInfo<WasteKingCase>& info) { return std::string(info.param.name); });

}  // namespace
