// "Can I still win?" in the real scenes, asked with taps on the menu (and with the keys):
// each of the three answers, for the table as it stands, within a second of frames, with
// the table, the score, the moves and the undo history as they were; and a clear answer
// when the game is being dealt or is over.

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <tuple>
#include <string>
#include <vector>

#include "cards/card_names.h"
#include "content/scenes/game_session.h"
#include "core/contains.h"
#include "platform/preference_store.h"
#include "platform/scene_node.h"
#include "play/game_play.h"
#include "play/solver_budget.h"
#include "play/solver_table.h"
#include "play/undo_system.h"
#include "solver/search.h"
#include "support/game/arrange_table.h"
#include "support/game/table_snapshot.h"
#include "table/hiden_cards_manager.h"
#include "ui/button_focus.h"
#include "ui/can_win_question.h"
#include "ui/dialog_system.h"
#include "ui/touch_event_system.h"

namespace {

// A Hard deal decided within no budget near the game's: a search of half a million tables
// leaves it open, and so does one of three million with one card a turn.
constexpr uint64_t kUndecidedHardDeal = 728;

using CanWinQuestionTest = GameSessionTest;

// The message the answer dialog shows now; empty while it is not open.
std::string ShownAnswer() {
    DialogSystem* dialogs = DialogSystem::Instance();
    DialogAnswer* dialog = dialogs ? dialogs->dialogAnswer.Get() : nullptr;
    if (!dialog || dialogs->CurrentDialog.Get() != dialog) return "";
    for (const Ref<TextView>& view : dialog->UIMessage)
        if (view.Get() && view->Node()->ActiveInHierarchy()) return view->text;
    return "";
}

bool IsFinalAnswer(const std::string& text) { return !text.empty() && text != CanWinQuestion::kThinking; }

// A second of frames at the test's 60 a second, and the frame of the tap.
constexpr int kSecondOfFrames = static_cast<int>(solving::kQuestionSeconds * 60) + 1;

// Opens the menu and taps its "Can I still win?"; the frames until the answer shows.
int AskByTap(GameSession& s) {
    s.TapNamed("MenuButton");
    s.Settle();
    s.TapNamed("CanIWinButton");
    for (int frame = 0; frame <= 4 * kSecondOfFrames; ++frame) {
        if (IsFinalAnswer(ShownAnswer())) return frame;
        s.Frames(1);
    }
    return -1;
}

struct TableState {
    TableSnapshot table;
    size_t undoStates = 0;
    size_t undoHistory = 0;
    int score = 0;
    int moves = 0;
};

TableState Now() {
    UndoSystem* undo = UndoSystem::Instance();
    return {TableSnapshot::Take(), undo->states.size(), undo->history.size(), Contains::Score, Contains::Moves()};
}

void ExpectUnchanged(const TableState& before, const std::string& what) {
    const TableState after = Now();
    EXPECT_EQ(after.table, before.table) << what;
    EXPECT_EQ(after.undoStates, before.undoStates) << what;
    EXPECT_EQ(after.undoHistory, before.undoHistory) << what;
    EXPECT_EQ(after.score, before.score) << what;
    EXPECT_EQ(after.moves, before.moves) << what;
}

void TapStock(GameSession& s) {
    s.TapWorld(HidenCardsManager::Instance()->TransformCardsHidden->Position());
    s.Settle();
}

// Every card but the tops and the one under the last top lies face down in the tableau.
TableLayout BuriedLayout(const std::array<std::string, 7>& tops, const std::string& underLast) {
    std::vector<std::string> rest;
    for (int suit = 1; suit <= 4; ++suit)
        for (int rank = 1; rank <= 13; ++rank) {
            const std::string name = CardName(static_cast<Enums::CardType>(suit), rank);
            bool kept = name == underLast;
            for (const std::string& top : tops) kept = kept || top == name;
            if (!kept) rest.push_back(name);
        }
    TableLayout layout;
    for (size_t i = 0; i < rest.size(); ++i) layout.tableau[i % 7] += "#" + rest[i] + " ";
    layout.tableau[6] += "#" + underLast + " ";
    for (int p = 0; p < 7; ++p) layout.tableau[p] += tops[p];
    return layout;
}

TEST_F(CanWinQuestionTest, AWinnableGameInPlayIsAnsweredYesAndNothingChanges) {
    GameSession s({.seed = 5});  // deal 5 can be won in Easy
    ASSERT_TRUE(s.StartDealtGame(Enums::ModeGame::Easy));
    for (int i = 0; i < 3; ++i) TapStock(s);
    ASSERT_EQ(Contains::Moves(), 3);
    const TableState before = Now();

    const int frames = AskByTap(s);
    EXPECT_EQ(ShownAnswer(), CanWinQuestion::kYes);
    EXPECT_GE(frames, 0);
    EXPECT_LE(frames, kSecondOfFrames);
    ExpectUnchanged(before, "after the answer");
    EXPECT_FALSE(CanWinQuestion::Instance()->IsThinking());

    // OK closes it; play goes on as before.
    s.TapNamed("OkButton");
    s.Settle();
    EXPECT_EQ(DialogSystem::Instance()->CurrentDialog.Get(), nullptr);
    TapStock(s);
    EXPECT_EQ(Contains::Moves(), 4);
}

TEST_F(CanWinQuestionTest, ATableThatCanNoLongerBeWonIsAnsweredNo) {
    GameSession s;
    ASSERT_TRUE(s.StartDealtGame());
    // Every top black: the nine of hearts may go onto the ten of spades, and the eight of
    // diamonds it uncovers fits nowhere. The aces stay buried.
    TableLayout layout = BuriedLayout({"KS", "KC", "QS", "QC", "JS", "TS", "9H"}, "8D");
    ArrangeTable(layout);
    s.Settle();
    ASSERT_EQ(solver::CheckTable(solving::TableOfGame()), "");
    const TableState before = Now();

    const int frames = AskByTap(s);
    EXPECT_EQ(ShownAnswer(), CanWinQuestion::kNo);
    EXPECT_LE(frames, kSecondOfFrames);
    ExpectUnchanged(before, "after the answer");
}

TEST_F(CanWinQuestionTest, ASearchThatRunsOutOfItsBudgetIsTooCloseToCall) {
    GameSession s({.seed = kUndecidedHardDeal});
    ASSERT_TRUE(s.StartDealtGame(Enums::ModeGame::Hard));
    CanWinQuestion::Instance()->limits.maxStates = 20;
    const TableState before = Now();
    AskByTap(s);
    EXPECT_EQ(ShownAnswer(), CanWinQuestion::kTooClose);
    ExpectUnchanged(before, "after the answer");
}

// What a screen reader was given to say since the menu opened, one announcement a line.
std::string SaidSince(GameSession& s, size_t from) {
    std::string text;
    const std::vector<std::string>& all = s.backend.Announced();
    for (size_t i = from; i < all.size(); ++i) text += all[i] + "\n";
    return text;
}

size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST_F(CanWinQuestionTest, TheWholeBudgetIsSpentWithinASecondOfFrames) {
    GameSession s({.seed = kUndecidedHardDeal});
    ASSERT_TRUE(s.StartDealtGame(Enums::ModeGame::Hard));
    const size_t said = s.backend.Announced().size();
    const int frames = AskByTap(s);
    EXPECT_EQ(ShownAnswer(), CanWinQuestion::kTooClose);
    EXPECT_GT(frames, 1) << "the search ran in slices";
    EXPECT_LE(frames, kSecondOfFrames);
    // The dialog was read while it thought; the answer is said when it comes.
    s.Frames(1);
    const std::string heard = SaidSince(s, said);
    EXPECT_EQ(Count(heard, CanWinQuestion::kThinking), 1u) << heard;
    EXPECT_EQ(Count(heard, CanWinQuestion::kTooClose), 1u) << heard;
}

TEST_F(CanWinQuestionTest, AnAnswerReadyAtOnceIsSaidOnceWithTheDialog) {
    GameSession s({.seed = 5});
    ASSERT_TRUE(s.StartDealtGame(Enums::ModeGame::Easy));
    const size_t said = s.backend.Announced().size();
    ASSERT_EQ(AskByTap(s), 0);
    s.Frames(2);
    const std::string heard = SaidSince(s, said);
    EXPECT_EQ(Count(heard, CanWinQuestion::kYes), 1u) << heard;
    EXPECT_EQ(Count(heard, CanWinQuestion::kThinking), 0u) << heard;
}

TEST_F(CanWinQuestionTest, ClosingTheDialogWhileItThinksDropsTheSearch) {
    GameSession s({.seed = kUndecidedHardDeal});
    ASSERT_TRUE(s.StartDealtGame(Enums::ModeGame::Hard));
    s.TapNamed("MenuButton");
    s.Settle();
    s.TapNamed("CanIWinButton");
    s.Frames(3);
    ASSERT_EQ(ShownAnswer(), CanWinQuestion::kThinking);
    ASSERT_TRUE(CanWinQuestion::Instance()->IsThinking());
    s.TapNamed("OkButton");
    s.Frames(2);
    EXPECT_FALSE(CanWinQuestion::Instance()->IsThinking());
    s.Seconds(1.5f);
    EXPECT_EQ(DialogSystem::Instance()->CurrentDialog.Get(), nullptr) << "no answer comes back by itself";
}

TEST_F(CanWinQuestionTest, CardsInFlightLandFirstAndTheAnswerIsForTheTableTheyMake) {
    GameSession s({.seed = 5});
    ASSERT_TRUE(s.StartDealtGame(Enums::ModeGame::Easy));
    // The stock turns, and in the next frame the question is asked, the card still flying.
    s.TapWorld(HidenCardsManager::Instance()->TransformCardsHidden->Position());
    HidenCardsManager* stock = HidenCardsManager::Instance();
    ASSERT_EQ(stock->cardUsingUnlock.size(), 1u);
    ASSERT_TRUE(s.engine.Tweens().HasTweens(stock->cardUsingUnlock.back()->Node())) << "the card is in flight";
    TouchEventSystem::Instance()->TouchCanIStillWin();
    EXPECT_FALSE(s.engine.Tweens().HasTweens(stock->cardUsingUnlock.back()->Node())) << "landed before the question";
    ASSERT_TRUE(s.RunUntil([] { return IsFinalAnswer(ShownAnswer()); }, 2));
    EXPECT_EQ(ShownAnswer(), CanWinQuestion::kYes);
    EXPECT_EQ(Contains::Moves(), 1);
}

TEST_F(CanWinQuestionTest, DuringTheDealTheAnswerAsksToWait) {
    GameSession s;
    ASSERT_TRUE(s.ReachWaiting());
    s.TapNamed("EasyButton");
    s.Seconds(1.2f);  // the mode panel has gone; the cards are being dealt
    ASSERT_EQ(s.State(), Enums::StateGame::Waiting);
    TouchEventSystem::Instance()->TouchCanIStillWin();
    s.Frames(2);
    EXPECT_EQ(ShownAnswer(), CanWinQuestion::kNotYet);
    EXPECT_FALSE(CanWinQuestion::Instance()->IsThinking());
    s.TapNamed("OkButton");
    // The deal goes on to its end, every card where the deal puts it.
    ASSERT_TRUE(s.RunUntil([&] { return s.State() == Enums::StateGame::Playing; }, 5));
    s.Settle();
    EXPECT_EQ(solver::CheckTable(solving::TableOfGame()), "");
    EXPECT_EQ(Contains::Moves(), 0);
}

TEST_F(CanWinQuestionTest, AGameOverIsAnsweredWithoutASearch) {
    struct Case {
        const char* name;
        TableLayout layout;
        const char* answer;
    };
    TableLayout won;
    won.foundations = {"AC 2C 3C 4C 5C 6C 7C 8C 9C TC JC QC KC", "AH 2H 3H 4H 5H 6H 7H 8H 9H TH JH QH KH",
                       "AD 2D 3D 4D 5D 6D 7D 8D 9D TD JD QD KD", "AS 2S 3S 4S 5S 6S 7S 8S 9S TS JS QS KS"};
    won.state = Enums::StateGame::GameOver;
    TableLayout lost = BuriedLayout({"KS", "KC", "QS", "QC", "JS", "TS", "9C"}, "8D");
    lost.state = Enums::StateGame::GameOver;
    const Case cases[] = {{"won", won, CanWinQuestion::kWon}, {"lost", lost, CanWinQuestion::kNo}};
    for (const Case& c : cases) {
        GameSession s;
        ASSERT_TRUE(s.StartDealtGame());
        ArrangeTable(c.layout);
        s.Settle();
        TouchEventSystem::Instance()->TouchCanIStillWin();
        s.Frames(2);
        EXPECT_EQ(ShownAnswer(), c.answer) << c.name;
        EXPECT_FALSE(CanWinQuestion::Instance()->IsThinking()) << c.name;
    }
}

void Press(GameSession& s, Key key) {
    KeyPress p;
    p.key = key;
    s.engine.Keys().Press(p);
    s.Frames(1);
}

// Tab until the named control has the focus; false when a whole round never reached it.
bool TabTo(GameSession& s, const std::string& name) {
    for (int i = 0; i < 20; ++i) {
        Press(s, Key::Tab);
        const SceneComponent* focused = ButtonFocus::Instance()->Focused();
        if (focused && focused->Node()->name == name) return true;
    }
    return false;
}

TEST_F(CanWinQuestionTest, TheKeysReachTheQuestionAndTheSwitch) {
    GameSession s({.seed = 5});
    ASSERT_TRUE(s.StartDealtGame(Enums::ModeGame::Easy));
    ASSERT_TRUE(TabTo(s, "MenuButton"));
    Press(s, Key::Enter);
    s.Settle();
    ASSERT_TRUE(TabTo(s, "CanIWinButton"));
    Press(s, Key::Enter);
    ASSERT_TRUE(s.RunUntil([] { return IsFinalAnswer(ShownAnswer()); }, 2));
    EXPECT_EQ(ShownAnswer(), CanWinQuestion::kYes);
    Press(s, Key::Escape);
    s.Settle();

    ASSERT_TRUE(TabTo(s, "OptionsButton"));
    Press(s, Key::Enter);
    s.Settle();
    ASSERT_TRUE(TabTo(s, "WinnableDealsToggle"));
    Press(s, Key::Enter);
    EXPECT_TRUE(Contains::IsWinnableDealsOnly());
}

// Pictures of the menu and of the answer, in both themes, portrait and landscape, for a
// person to look at: QUORVANE_SHOTS=folder content_tests --gtest_filter='*QuestionPictures*'
class QuestionPictures : public ::testing::TestWithParam<std::tuple<bool, int>> {
protected:
    Log::Capture log;
};

TEST_P(QuestionPictures, TheMenuAndTheAnswerAreDrawnInEveryThemeAndOrientation) {
    const auto [portrait, theme] = GetParam();
    GameSession s({.width = portrait ? 720 : 1280,
                   .height = portrait ? 1280 : 800,
                   .seed = 5,
                   .prepare = [theme](Engine& e) { e.Preferences().SetString("Style", theme == 1 ? "Candy" : "Default"); }});
    ASSERT_TRUE(s.StartDealtGame(Enums::ModeGame::Easy));
    s.TapNamed("MenuButton");
    s.Settle();
    const std::string tag = std::string(portrait ? "portrait" : "landscape") + "-" + (theme == 1 ? "candy" : "default");
    const char* dir = std::getenv("QUORVANE_SHOTS");
    if (dir) s.backend.Screenshot(std::string(dir) + "/menu-" + tag + ".png");
    s.TapNamed("CanIWinButton");
    s.Settle();
    EXPECT_EQ(ShownAnswer(), CanWinQuestion::kYes);
    if (dir) s.backend.Screenshot(std::string(dir) + "/answer-" + tag + ".png");
    s.TapNamed("OkButton");
    s.Settle();
    s.TapNamed("OptionsButton");
    s.Settle();
    if (dir) s.backend.Screenshot(std::string(dir) + "/options-" + tag + ".png");
}

INSTANTIATE_TEST_SUITE_P(ThemesAndOrientations, QuestionPictures,
                         ::testing::Combine(::testing::Bool(), ::testing::Values(0, 1)));

}  // namespace
