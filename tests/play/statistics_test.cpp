// The player's statistics: when a game counts as played, won or given up, the streaks,
// the records a win sets, the time played per mode, and a resumed game counted once.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/contains.h"
#include "platform/document_store.h"
#include "platform/log.h"
#include "platform/preference_store.h"
#include "play/game_manager.h"
#include "play/save_game_system.h"
#include "play/statistics.h"
#include "play/statistics_system.h"
#include "play/time_system.h"
#include "table/playing_cards_manager.h"
#include "ui/hud_system.h"
#include "support/game/game_driver.h"
#include "support/game/test_table.h"

namespace {

constexpr uint64_t kWinningSeed = 158;  // following the hints wins it in Easy

// One run of the program: its own engine, with the stored settings and texts that the
// last run left.
struct ProgramRun {
    // Settings and texts go into the engine before the TestTable is built, so the game starts with
    // them already in place.
    explicit ProgramRun(const std::map<std::string, PreferenceStore::Value>& stored,
                 const std::map<std::string, std::string>& texts, uint64_t seed) {
        Log::SetPrintLevel(LogLevel::Error);
        for (const auto& [key, value] : stored) {
            // get_if gives a pointer only for the type the value really holds, so a setting goes
            // back with the type it was stored with. An int written back as a float would no
            // longer be the same setting.
            if (const int32_t* i = std::get_if<int32_t>(&value)) engine.Preferences().SetInt(key, *i);
            if (const float* f = std::get_if<float>(&value)) engine.Preferences().SetFloat(key, *f);
            if (const std::string* s = std::get_if<std::string>(&value)) engine.Preferences().SetString(key, *s);
        }
        static_cast<MemoryDocumentStore&>(engine.Documents()).texts_ = texts;
        TableOptions options;
        options.seed = seed;
        table = std::make_unique<TestTable>(engine, options);
        driver = std::make_unique<GameDriver>(engine);
    }
    // Must stay declared before the table and the driver. Members are destroyed in reverse order,
    // and both of those were built on this engine.
    Engine engine;
    std::unique_ptr<TestTable> table;
    std::unique_ptr<GameDriver> driver;

    // A failed ASSERT leaves only this method, so the caller has to ask HasFatalFailure before it
    // goes on; the same holds for Win.
    void Deal(bool hard = false) {
        ASSERT_TRUE(driver->RunUntil([] { return GameDriver::IsWaitingForMode(); }, 5));
        driver->ChooseMode(hard);
        ASSERT_TRUE(driver->RunUntil([] { return GameDriver::IsPlaying(); }, 10));
        driver->Frames(3);
    }
    // A tap on the stock is the simplest move that any deal allows at its start, so it works for
    // whatever seed a case uses.
    void Move() {
        driver->PressStock();
        driver->RunUntil([] { return GameDriver::NothingFlies(); }, 2);
        driver->Frames(3);
    }
    void PlaySeconds(float s) { table->Seconds(s); }
    void Win() {
        ASSERT_TRUE(driver->PlayByHints(1500));
        ASSERT_TRUE(driver->RunUntil([] { return GameDriver::IsOver(); }, 30));
        table->Seconds(8);  // the collection and the banner
    }
    // Saves the game first and then announces the quit, which lets the statistics keep the seconds
    // they still hold. The engine object lives on, so its settings and texts can still be read
    // afterwards.
    void Quit() {
        table->saver->SaveNow();
        engine.Lifecycle().Quit();
    }
    // Returns a copy, because the next run needs the texts after this engine has been destroyed.
    std::map<std::string, std::string> Texts() {
        return static_cast<MemoryDocumentStore&>(engine.Documents()).texts_;
    }
};

struct Step {
    enum Kind { Deal, DealHard, Move, Seconds, Win, Lose, Restart, QuitAndResume } kind;
    // Read only for a step of kind Seconds.
    float seconds = 0;
};

struct Case {
    const char* name;
    uint64_t seed;
    ModeStatistics before;  // Easy's, as stored
    std::vector<Step> steps;
    ModeStatistics easy;  // totalTime compared within a second; -1 fields: above zero
    int hardPlayed = 0;
};

// Fields of -1 in the expected statistics mean "some value above zero" (a record whose
// exact figure the deal decides).
void ExpectStatistics(const ModeStatistics& expected, const ModeStatistics& got) {
    EXPECT_EQ(got.played, expected.played);
    EXPECT_EQ(got.won, expected.won);
    EXPECT_EQ(got.streak, expected.streak);
    EXPECT_EQ(got.bestStreak, expected.bestStreak);
    auto check = [](double want, double have, const char* what) {
        if (want < 0)
            EXPECT_GT(have, 0) << what;
        else
            EXPECT_NEAR(have, want, 1.01) << what;
    };
    check(expected.bestTime, got.bestTime, "best time");
    check(expected.bestScore, got.bestScore, "best score");
    check(expected.fewestMoves, got.fewestMoves, "fewest moves");
    check(expected.totalTime, got.totalTime, "total time");
}

}  // namespace

// Each case runs its steps through a whole program run that starts from stored statistics, then
// compares what is stored at the end. Easy is compared in full, Hard only by its number of games
// played.
TEST(Statistics, EachRuleCountsTheGameAsThePlayerPlayedIt) {
    using S = Step;
    const ModeStatistics none;
    // In order: played, won, streak, best streak, best time, best score, fewest moves, total time.
    // The best streak of 4 is above the running 3, so a case can show that ending the streak
    // leaves the best one alone.
    const ModeStatistics onAStreak{5, 3, 3, 4, 200.0f, 700, 90, 1000.0f};
    // Two cases worth tracing: the win that beats nothing starts from a time of 1, a score of
    // 99999 and 1 move, which no real win improves on, yet the streak goes from 3 to 4 and takes
    // the best streak with it. The resumed game plays 4 seconds, quits, and plays 2 more: 6
    // seconds in total, but still one game played.
    const Case cases[] = {
        {"a deal left without a move is not played", 5, onAStreak, {{S::Deal}, {S::Seconds, 0}, {S::Restart}},
         onAStreak},
        {"the first move makes the game played, and its seconds count", 5, none,
         {{S::Deal}, {S::Move}, {S::Seconds, 5}}, {1, 0, 0, 0, 0, 0, 0, 5}},
        {"a restart after a move is played and not won: the streak ends", 5, onAStreak,
         {{S::Deal}, {S::Move}, {S::Seconds, 3}, {S::Restart}}, {6, 3, 0, 4, 200, 700, 90, 1003}},
        {"a loss ends the streak", 5, onAStreak, {{S::Deal}, {S::Move}, {S::Lose}},
         {6, 3, 0, 4, 200, 700, 90, 1000}},
        {"a first win sets every record", kWinningSeed, none, {{S::Deal}, {S::Win}},
         {1, 1, 1, 1, -1, -1, -1, -1}},
        {"a win that beats nothing keeps the records and lengthens the streak", kWinningSeed,
         {5, 3, 3, 3, 1.0f, 99999, 1, 0}, {{S::Deal}, {S::Win}}, {6, 4, 4, 4, 1, 99999, 1, -1}},
        {"a resumed game is the game of the last run, counted once", 5, none,
         {{S::Deal}, {S::Move}, {S::Seconds, 4}, {S::QuitAndResume}, {S::Seconds, 2}, {S::Move}, {S::Restart}},
         {1, 0, 0, 0, 0, 0, 0, 6}},
        {"Hard games count apart", 5, none, {{S::DealHard}, {S::Move}, {S::Seconds, 2}}, none, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::map<std::string, PreferenceStore::Value> stored;
        std::map<std::string, std::string> texts;
        {
            // statistics::Store takes no engine and writes to the one that is running, so a
            // short-lived engine is needed here. Its settings are copied out before it ends with
            // the block.
            Engine scratch;  // writes the statistics the case starts from
            statistics::Store(Enums::ModeGame::Easy, c.before);
            stored = scratch.Preferences().Values();
        }
        // Held by pointer so that the resume step can destroy this run and put another in its
        // place.
        auto run = std::make_unique<ProgramRun>(stored, texts, c.seed);
        for (const Step& step : c.steps) {
            switch (step.kind) {
                case S::Deal: run->Deal(); break;
                case S::DealHard: run->Deal(true); break;
                case S::Move: run->Move(); break;
                case S::Seconds: run->PlaySeconds(step.seconds); break;
                case S::Win: run->Win(); break;
                case S::Lose: run->table->statistics->GameLost(); break;  // as the lose routine does
                case S::Restart: run->table->statistics->GameGivenUp(); break;  // as the restart does
                case S::QuitAndResume:
                    // The order is fixed: quit so that everything is stored, copy the settings and
                    // texts, destroy the old run, then build the new one. Without the reset,
                    // make_unique would build the second engine while the first was still alive.
                    run->Quit();
                    stored = run->engine.Preferences().Values();
                    texts = run->Texts();
                    run.reset();
                    // Another seed deals other cards, so only the saved text can bring the old
                    // game back.
                    run = std::make_unique<ProgramRun>(stored, texts, c.seed + 1);
                    ASSERT_TRUE(run->driver->RunUntil([] { return GameDriver::IsPlaying(); }, 2));
                    break;
            }
            // Ends the whole test when a step failed fatally inside a helper; the steps after it
            // would act on a game that is not in the expected state.
            if (::testing::Test::HasFatalFailure()) return;
        }
        run->engine.Lifecycle().Quit();  // the seconds still to keep are kept
        // Load reads from the running engine, so the run has to be alive here, and already told to
        // quit so that its last seconds are included.
        ExpectStatistics(c.easy, statistics::Load(Enums::ModeGame::Easy));
        EXPECT_EQ(statistics::Load(Enums::ModeGame::Hard).played, c.hardPlayed);
    }
}

TEST(Statistics, ARecordIsOnlyAnImprovementAndTheFirstWinSetsThemAll) {
    struct RecordCase {
        const char* name;
        ModeStatistics before;
        WonGame game;
        NewRecords records;
    };
    // Games and flags are in the order time, score, moves. In "faster only" the time of 300 beats
    // 400, but a score of 500 is below 900 and 120 moves are more than 100, so only the first flag
    // is set. The first win is a case of its own: the stored time is 0, which 300 does not beat,
    // yet it counts as a record.
    const RecordCase cases[] = {
        {"first win", {}, {300, 500, 120}, {true, true, true}},
        {"faster only", {4, 1, 0, 1, 400, 900, 100, 0}, {300, 500, 120}, {true, false, false}},
        {"a tie is no record", {4, 1, 0, 1, 300, 500, 120, 0}, {300, 500, 120}, {false, false, false}},
        {"higher score and fewer moves", {4, 1, 0, 1, 100, 400, 130, 0}, {300, 500, 120}, {false, true, true}},
    };
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(c.name);
        ModeStatistics s = c.before;
        // CountWin changes the statistics in place and returns which records fell. The win and the
        // streak go up by one even when no record does.
        EXPECT_EQ(statistics::CountWin(s, c.game), c.records);
        EXPECT_EQ(s.won, c.before.won + 1);
        EXPECT_EQ(s.streak, c.before.streak + 1);
    }
    // The flags that are set are joined with commas and a final "and"; with none set the line is
    // empty, so there is nothing to show.
    EXPECT_EQ(statistics::RecordLine({true, false, true}), "New record: best time and fewest moves");
    EXPECT_EQ(statistics::RecordLine({true, true, true}), "New record: best time, best score and fewest moves");
    EXPECT_EQ(statistics::RecordLine({}), "");
}

TEST(Statistics, TheEightDeclaredRecordsHoldTheirModesFiguresWithTheirTypes) {
    Engine engine;
    statistics::Store(Enums::ModeGame::Easy, {1, 1, 1, 1, 61.0f, 800, 95, 61.0f});
    // Hard's figures all differ from each other and from Easy's, so a value stored under the wrong
    // key is noticed.
    statistics::Store(Enums::ModeGame::Hard, {2, 1, 0, 1, 99.0f, 600, 130, 250.5f});
    const PreferenceStore& p = engine.Preferences();
    EXPECT_EQ(p.GetFloat("BestTimeOnEasy"), 61.0f);
    EXPECT_EQ(p.GetInt("BestScoreOnEasy"), 800);
    EXPECT_EQ(p.GetInt("BestMovesOnEasy"), 95);
    EXPECT_EQ(p.GetFloat("TotalTimeOnEasy"), 61.0f);
    EXPECT_EQ(p.GetFloat("BestTimeOnHard"), 99.0f);
    EXPECT_EQ(p.GetInt("BestScoreOnHard"), 600);
    // The Hard key says "Move" where the Easy one says "Moves". These names are what the stored
    // settings are found by, so changing either would lose the figure kept under it.
    EXPECT_EQ(p.GetInt("BestMoveOnHard"), 130);
    EXPECT_EQ(p.GetFloat("TotalTimeOnHard"), 250.5f);
    EXPECT_EQ(Contains::BestMoveOnHard(), 130);
    // One win in two games is 50, a whole percentage.
    EXPECT_EQ(statistics::Load(Enums::ModeGame::Hard).WinRate(), 50);
    statistics::Reset();
    EXPECT_EQ(statistics::Load(Enums::ModeGame::Easy), ModeStatistics{});
    EXPECT_EQ(statistics::Load(Enums::ModeGame::Hard), ModeStatistics{});
}

// A program ended between the last collected card and the banner keeps the win.
TEST(Statistics, AWinIsKeptAsSoonAsTheLastCardIsCollected) {
    ProgramRun run({}, {}, kWinningSeed);
    run.Deal();
    ASSERT_TRUE(run.driver->PlayByHints(1500));
    ASSERT_TRUE(run.driver->RunUntil([] { return GameDriver::IsOver(); }, 30));
    // The game is over before the cards are collected, so the test waits for the tableau to be
    // empty, the moment from which the win has to be stored.
    ASSERT_TRUE(run.driver->RunUntil(
        [] {
            const PlayingCardsManager* tableau = PlayingCardsManager::Instance();
            return tableau && !tableau->IsHaveCards();
        },
        10));
    // Two frames are enough for the win to be counted but few enough that the banner is not up
    // yet, which the last check confirms.
    run.driver->Frames(2);
    EXPECT_EQ(statistics::Load(Enums::ModeGame::Easy).won, 1) << "the win waits for the banner";
    const HudSystem* hud = HudSystem::Instance();
    ASSERT_NE(hud, nullptr);
    EXPECT_FALSE(hud->UIWin.Get() && hud->UIWin.Get()->ActiveInHierarchy())
        << "the banner was already up: the case shows nothing";
}
