// The statistics on the real scenes: opened from the settings menu, a column per mode,
// the reset behind its question, and the win banner telling a record.

#include <gtest/gtest.h>

#include <string>

#include "content/scenes/game_session.h"
#include "core/contains.h"
#include "platform/preference_store.h"
#include "platform/scene_node.h"
#include "platform/ui/text_view.h"
#include "play/game_manager.h"
#include "play/statistics.h"
#include "play/statistics_system.h"
#include "play/time_system.h"
#include "table/hiden_cards_manager.h"
#include "ui/dialog_statistics.h"
#include "ui/dialog_system.h"
#include "ui/hud_system.h"

namespace {

using StatisticsDialogTest = GameSessionTest;

// Looks inside whichever theme content is active under Window, so a label of the other theme can
// never be the one read. The bracketed results are markers: a failed comparison then says whether
// the dialog or the label was not found. The dialog must have a Window child, and the named node
// must carry a TextView.
std::string ShownText(GameSession& s, const std::string& name) {
    SceneNode* dialog = s.Find("DialogStatistics");
    if (!dialog) return "<no dialog>";
    // The content of the theme in force is the one active.
    for (const char* content : {"Content_Default", "Content_Candy"}) {
        SceneNode* c = dialog->FindChild("Window")->FindChild(content);
        if (c && c->ActiveSelf())
            if (SceneNode* node = c->FindChild(name)) return node->GetComponent<TextView>()->text;
    }
    return "<none>";
}

// Each wait follows a tap, so the settings menu has come up before its StatisticsButton is tapped
// and the dialog is settled when the caller reads it.
void OpenFromTheMenu(GameSession& s) {
    s.TapNamed("MenuButton");
    s.Seconds(0.5f);
    s.TapNamed("StatisticsButton");
    s.Seconds(1.0f);
}

TEST_F(StatisticsDialogTest, TheMenuOpensTheFiguresOfBothModesAndTheResetAsksFirst) {
    SessionOptions options;
    options.prepare = [](Engine&) {
        // The figures follow the order of the rows below: 8 played, 6 won, streaks of 2 and 4, 185
        // seconds, 1240 points, 97 moves. The last value has no row in the dialog.
        statistics::Store(Enums::ModeGame::Easy, {8, 6, 2, 4, 185.0f, 1240, 97, 3600.0f});
        statistics::Store(Enums::ModeGame::Hard, {3, 0, 0, 0, 0.0f, 0, 0, 600.0f});
    };
    GameSession s(options);
    ASSERT_TRUE(s.StartDealtGame());
    OpenFromTheMenu(s);
    DialogSystem* dialogs = DialogSystem::Instance();
    ASSERT_NE(dialogs->dialogStatistics.Get(), nullptr);
    ASSERT_EQ(dialogs->CurrentDialog.Get(), dialogs->dialogStatistics.Get());
    EXPECT_FALSE(HudSystem::Instance()->IsMenuSettingsOpen());
    struct Row {
        const char* name;
        const char* easy;
        const char* hard;
    };
    // Easy's win rate is 6 of 8, so 75%, and its 185 seconds read 03:05. Hard has 3 games and no
    // win: rate and streaks show 0, while a best figure that is zero shows a dash.
    for (const Row& row : {Row{"Played", "8", "3"}, Row{"Won", "6", "0"}, Row{"Win rate", "75%", "0%"},
                           Row{"Current streak", "2", "0"}, Row{"Best streak", "4", "0"},
                           Row{"Best time", "03:05", "-"}, Row{"Best score", "1240", "-"},
                           Row{"Fewest moves", "97", "-"}}) {
        // A label's node name is the row's text, spaces included, followed by the mode, as in
        // "Best timeEasy".
        EXPECT_EQ(ShownText(s, std::string(row.name) + "Easy"), row.easy) << row.name;
        EXPECT_EQ(ShownText(s, std::string(row.name) + "Hard"), row.hard) << row.name;
    }

    // No keeps everything, Yes clears both modes; the figures come back either way.
    s.TapNamed("ResetButton");
    s.Seconds(1.0f);
    ASSERT_EQ(dialogs->CurrentDialog.Get(), dialogs->dialogYesNo.Get());
    s.TapNamed("NoButton");
    s.Seconds(1.0f);
    EXPECT_EQ(dialogs->CurrentDialog.Get(), dialogs->dialogStatistics.Get());
    EXPECT_EQ(Contains::GamesPlayedOnEasy(), 8);
    s.TapNamed("ResetButton");
    s.Seconds(1.0f);
    s.TapNamed("YesButton");
    s.Seconds(1.0f);
    EXPECT_EQ(dialogs->CurrentDialog.Get(), dialogs->dialogStatistics.Get());
    // Comparing the whole value also covers the last figure, which the dialog does not show.
    EXPECT_EQ(statistics::Load(Enums::ModeGame::Easy), ModeStatistics{});
    EXPECT_EQ(statistics::Load(Enums::ModeGame::Hard), ModeStatistics{});
    EXPECT_EQ(ShownText(s, "PlayedEasy"), "0");
    EXPECT_EQ(ShownText(s, "Best timeEasy"), "-");
    // The default of -1 tells a stored zero from a missing key: the reset has to write 0.
    EXPECT_EQ(s.engine.Preferences().GetFloat("BestTimeOnEasy", -1), 0.0f);
}

TEST_F(StatisticsDialogTest, TheWinBannerTellsTheRecordsAWinSet) {
    const std::string plain = "Every card is home";

    struct Case {
        ModeStatistics before;
        std::string shown;
    };
    // The game as it ends: 90 seconds, 800 points, 120 moves.
    const Case cases[] = {
        {{}, "New record: best time, best score and fewest moves"},
        {{4, 2, 0, 1, 60.0f, 700, 100, 0}, "New record: best score"},
        {{4, 2, 0, 1, 60.0f, 900, 100, 0}, plain},
    };
    // The game's 90 seconds and 120 moves lose to 60 and 100 in the last two cases, so only the
    // score decides there: 800 beats 700 but not 900. With nothing stored before, all three
    // figures are records.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        SessionOptions options;
        options.prepare = [&c](Engine&) { statistics::Store(Enums::ModeGame::Easy, c.before); };
        GameSession s(options);
        ASSERT_TRUE(s.StartDealtGame());
        s.TapWorld(HidenCardsManager::Instance()->TransformCardsHidden->Position());  // the first move
        s.Settle();
        ASSERT_GT(Contains::Moves(), 0);
        TimeSystem* time = TimeSystem::Instance();
        // One minute and thirty seconds make the 90 seconds of the cases.
        time->Hour = 0, time->Minute = 1, time->Second = 30;
        Contains::Score = 800;
        Contains::SetMoves(120);
        StatisticsSystem::Instance()->GameWon();  // as the win does before its banner
        HudSystem::Instance()->EnableWin();
        s.Frames(2);
        EXPECT_EQ(HudSystem::Instance()->UIWinLine.Get()->text, c.shown);
        // The win must also be counted once in the stored figures: 0 becomes 1, and 2 becomes 3.
        EXPECT_EQ(statistics::Load(Enums::ModeGame::Easy).won, c.before.won + 1);
    }
}

}  // namespace
