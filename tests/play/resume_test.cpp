// A game left unfinished goes on in the next run: the table, the counters, the clock and
// the undo history come back as they were, and undo after the restart takes back the
// moves made before it. Each "run" is an engine of its own; the stored texts are handed
// from one to the next as a file survives a quit.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/document_store.h"
#include "platform/file_document_store.h"
#include "platform/log.h"
#include "play/game_manager.h"
#include "play/game_play.h"
#include "play/save_game_system.h"
#include "play/time_system.h"
#include "support/game/game_driver.h"
#include "support/game/table_invariants.h"
#include "support/game/test_table.h"
#include "support/platform/temp_dir.h"

namespace {

using Documents = std::map<std::string, std::string>;

// Comparison is member by member through the defaulted operator==, which lets EXPECT_EQ compare
// two readings directly.
struct Clock {
    int h = 0, m = 0, s = 0;
    bool operator==(const Clock&) const = default;
};
// Without a TimeSystem the reading is all zeros, the same value as a clock that has not started.
Clock ReadClock() {
    const TimeSystem* t = TimeSystem::Instance();
    return t ? Clock{t->Hour, t->Minute, t->Second} : Clock{};
}

// Hands out a live reference, so a test can both plant texts and look at what the game wrote. The
// cast is unchecked: the engine must hold a MemoryDocumentStore, so the tests that install another
// store must not call this.
Documents& Texts(Engine& engine) { return static_cast<MemoryDocumentStore&>(engine.Documents()).texts_; }

// Waits until no card is in the air and the game accepts play again, then gives it three more
// frames. The result of the wait is not reported here; a table that never settles shows up in the
// checks of the caller.
void Settle(GameDriver& driver) {
    driver.RunUntil([] { return GameDriver::NothingFlies() && GameDriver::IsPlaying(); }, 5);
    driver.Frames(3);
}

// An Easy game in play after one move, which has been saved.
void StartAndMoveOnce(Engine& engine, GameDriver& driver) {
    driver.RunUntil([] { return GameDriver::IsWaitingForMode(); }, 5);
    driver.ChooseMode(false);
    driver.RunUntil([] { return GameDriver::IsPlaying(); }, 10);
    driver.FollowHint();
    Settle(driver);
    // Proves that a save existed, so a later count of 0 means it was removed and not that it was
    // never written. ASSERT_EQ returns from the function on failure, which is why this helper has
    // to be void.
    ASSERT_EQ(Texts(engine).count(SaveGameSystem::kDocumentName), 1u);
}

// What a quit leaves: the stored texts, and what the player saw then and after undos.
struct Quit {
    Documents documents;
    TableSnapshot table;
    Clock clock;
    // Entry i is the table after i + 1 undos; entry 0 already has one move taken back.
    std::vector<TableSnapshot> afterUndos;
};

// Each scenario has to make more than 3 moves and end where an undo still changes the table,
// because the test asserts both before it compares anything.
struct Scenario {
    const char* name;
    uint64_t seed;
    bool hard;
    int hintSteps;
    // May be empty, and calling an empty std::function throws, so PlayAndQuit tests it first.
    std::function<void(GameDriver&)> last;  // the last thing done before the quit
    int undos;
};

// The engine lives only as long as this call, so everything returned is a copy. The order matters:
// settle, save, copy the table, clock and texts, and only then undo, since the undos change the
// very table that was saved.
Quit PlayAndQuit(const Scenario& s) {
    Quit quit;
    Engine engine;
    const Log::PrintLevelScope quiet(LogLevel::Error);
    TableOptions options;
    options.seed = s.seed;
    TestTable table(engine, options);
    GameDriver driver(engine);
    driver.RunUntil([] { return GameDriver::IsWaitingForMode(); }, 5);
    driver.ChooseMode(s.hard);
    driver.RunUntil([] { return GameDriver::IsPlaying(); }, 10);
    for (int i = 0; i < s.hintSteps; ++i) driver.FollowHint();
    if (s.last) s.last(driver);
    Settle(driver);
    table.saver->SaveNow();  // as the program does when it quits
    // No frame runs between the save and these three reads, so the table, the clock and the texts
    // all describe the same moment. A frame in between could move the clock past the saved one.
    quit.table = TableSnapshot::Take();
    quit.clock = ReadClock();
    quit.documents = Texts(engine);
    // The same undos in the run that goes on, to compare with the run that resumes.
    for (int i = 0; i < s.undos; ++i) {
        // With undos at 0 the loop does nothing and afterUndos stays empty, which suits a caller
        // that wants only the stored text.
        driver.PressUndo();
        Settle(driver);
        quit.afterUndos.push_back(TableSnapshot::Take());
    }
    return quit;
}

const Scenario kScenarios[] = {
    {"Easy, mid-game", 158, false, 18, nullptr, 6},
    {"Hard, mid-game", 7, true, 22, nullptr, 6},
    {"just after an undo", 158, false, 12, [](GameDriver& d) { d.PressUndo(); }, 4},
    {"after the waste went back to the stock", 3, false, 4,
     [](GameDriver& d) {
         // A deal leaves 24 cards in the stock, so even at one card a press 30 presses are enough
         // to empty it and still have some left to turn the waste back.
         for (int i = 0; i < 30; ++i) {
             d.PressStock();
             d.Frames(20);
         }
     },
     5},
    {"with a hint showing", 158, false, 9, [](GameDriver& d) { d.PressHint(); }, 3},
};

}  // namespace

// The two runs share nothing but the copied texts: the first engine is gone before the second is
// built. The resumed table is compared first as it stands, then once after each undo against the
// same undo made in the first run.
TEST(Resume, TheNextRunGoesOnWithTheSameTableClockAndUndo) {
    for (const Scenario& s : kScenarios) {
        SCOPED_TRACE(s.name);
        const Quit quit = PlayAndQuit(s);
        ASSERT_EQ(quit.documents.count(SaveGameSystem::kDocumentName), 1u) << "nothing was saved";
        // This check and the two after it guard the test itself: on a barely touched table, or
        // with undos that change nothing, the comparisons below would pass without proving that
        // anything was resumed.
        ASSERT_GT(quit.table.moves, 3) << "the scenario played too little to show anything";
        ASSERT_FALSE(quit.afterUndos.empty());
        ASSERT_NE(quit.afterUndos.front(), quit.table) << "the first undo took nothing back";

        Engine engine;
        // The store is replaced first and filled second, as the other order would throw the texts
        // away with the old store. Both come before the TestTable, so the saved game is there when
        // play starts.
        engine.SetDocuments(std::make_unique<MemoryDocumentStore>());
        Texts(engine) = quit.documents;
        TableOptions options;
        options.seed = s.seed + 1000;  // another deal: what comes back is the saved table
        TestTable table(engine, options);
        GameDriver driver(engine);
        bool askedForMode = false;
        // Looks at every frame, because a mode question that appeared briefly and went away would
        // be missed by a single check after the wait.
        driver.afterEachFrame = [&] { askedForMode = askedForMode || GameDriver::IsWaitingForMode(); };
        // No mode is chosen in this run, so play can begin only from the saved game.
        ASSERT_TRUE(driver.RunUntil([] { return GameDriver::IsPlaying(); }, 2));
        Settle(driver);
        EXPECT_FALSE(askedForMode) << "a resumed game asks for no mode";
        EXPECT_TRUE(table.gamePlay->IsResumedGame);
        EXPECT_EQ(table.gameManager->ModeGame, s.hard ? Enums::ModeGame::Hard : Enums::ModeGame::Easy);
        EXPECT_EQ(TableSnapshot::Take(), quit.table);
        EXPECT_EQ(ReadClock(), quit.clock);
        EXPECT_TRUE(CheckTableInvariants().empty());
        // The undos add up, so the index must follow the order of the first run: with 6 undos,
        // afterUndos[5] is the table after all six, reported as "undo 6".
        for (size_t i = 0; i < quit.afterUndos.size(); ++i) {
            driver.PressUndo();
            Settle(driver);
            EXPECT_EQ(TableSnapshot::Take(), quit.afterUndos[i]) << "undo " << i + 1;
        }
    }
}

TEST(Resume, ADamagedSavedGameIsSetAsideAndANewGameIsDealt) {
    const Scenario s{"", 158, false, 5, nullptr, 0};
    // at() throws when nothing was saved, so the cases below cannot run on an empty text.
    const std::string good = PlayAndQuit(s).documents.at(SaveGameSystem::kDocumentName);
    // The texts fail at different depths: an object never closed, valid JSON that is no object, a
    // real save cut in half, an unknown version number, and 5 << 20 = 5,242,880 spaces, a very
    // long text with no value in it.
    for (const std::string& bad : {std::string("{"), std::string("null"), good.substr(0, good.size() / 2),
                                   std::string("{\"version\": 99}"), std::string(5 << 20, ' ')}) {
        Engine engine;
        const Log::PrintLevelScope quiet(LogLevel::Error);
        Texts(engine)[SaveGameSystem::kDocumentName] = bad;
        TestTable table(engine);
        GameDriver driver(engine);
        // Reaching the mode question shows that the bad text neither stopped the start nor was
        // resumed.
        EXPECT_TRUE(driver.RunUntil([] { return GameDriver::IsWaitingForMode(); }, 5));
        EXPECT_FALSE(table.gamePlay->IsResumedGame);
        EXPECT_EQ(Texts(engine).count(SaveGameSystem::kDocumentName), 0u);
        // The copy set aside must exist before at() reads it, hence ASSERT. Its text has to equal
        // the bad one exactly, so nothing of the player's save is lost.
        ASSERT_EQ(Texts(engine).count(std::string(SaveGameSystem::kDocumentName) + ".damaged"), 1u);
        EXPECT_EQ(Texts(engine).at(std::string(SaveGameSystem::kDocumentName) + ".damaged"), bad);
    }
}

TEST(Resume, AWonGameAndARestartedOneAreNotKept) {
    {
        Engine engine;
        const Log::PrintLevelScope quiet(LogLevel::Error);
        TableOptions options;
        options.seed = 158;  // following the hints wins it
        TestTable table(engine, options);
        GameDriver driver(engine);
        StartAndMoveOnce(engine, driver);
        ASSERT_TRUE(driver.PlayByHints(1500));
        // Lets the game run on after the win, so that a save written late would be caught too.
        driver.Frames(240);
        EXPECT_EQ(Texts(engine).count(SaveGameSystem::kDocumentName), 0u) << "a won game is not resumed";
    }
    {
        Engine engine;
        const Log::PrintLevelScope quiet(LogLevel::Error);
        TestTable table(engine);
        GameDriver driver(engine);
        StartAndMoveOnce(engine, driver);
        table.saver->Forget();  // as the restart command does
        // After a move and a tap on the stock, either of which could bring a save about, the count
        // must still be 0: forgetting holds for the rest of this game, not just for the moment of
        // the call.
        driver.FollowHint();
        driver.PressStock();
        Settle(driver);
        EXPECT_EQ(Texts(engine).count(SaveGameSystem::kDocumentName), 0u) << "a restarted game is not resumed";
    }
}

TEST(Resume, OnTheDesktopTheGameIsAFileBesideTheSettingsAndADamagedOneIsMovedAside) {
    TempDir dir;
    const std::string folder = dir.File("quorvane");
    const std::string path = dir.File("quorvane/saved-game.json");
    {
        Engine engine;
        Log::SetPrintLevel(LogLevel::Error);
        engine.SetDocuments(std::make_unique<FileDocumentStore>(folder));
        TestTable table(engine);
        GameDriver driver(engine);
        driver.RunUntil([] { return GameDriver::IsWaitingForMode(); }, 5);
        driver.ChooseMode(false);
        driver.RunUntil([] { return GameDriver::IsPlaying(); }, 10);
        driver.FollowHint();
        Settle(driver);
        // SaveNow is not called in this test, so the file has to come from play alone. The next
        // lines read it, so the test stops here if it is absent.
        ASSERT_TRUE(std::filesystem::exists(path));
        std::string problem;
        EXPECT_TRUE(ParseSavedGame(TempDir::ReadFile(path), problem)) << problem;
    }
    TempDir::WriteFile(path, "{\"version\": 1, \"mode\": ");  // cut short by a full disk
    {
        Engine engine;
        engine.SetDocuments(std::make_unique<FileDocumentStore>(folder));
        TestTable table(engine);
        GameDriver driver(engine);
        EXPECT_TRUE(driver.RunUntil([] { return GameDriver::IsWaitingForMode(); }, 5));
        EXPECT_FALSE(table.gamePlay->IsResumedGame);
        // Setting aside is a move and not a copy: the old name must be free again, and the text
        // under the new name unchanged.
        EXPECT_FALSE(std::filesystem::exists(path));
        EXPECT_EQ(TempDir::ReadFile(path + ".damaged"), "{\"version\": 1, \"mode\": ");
    }
}

namespace {

// A store that refuses every write, as a full disk or a full local storage does.
class RefusingDocumentStore final : public DocumentStore {
public:
    DocumentRead Read(const std::string&) override { return {}; }
    bool Write(const std::string&, std::string_view) override {
        // Counts attempts, not successes; the test reads it to tell when the game tried to save.
        ++writes;
        return false;
    }
    void Remove(const std::string&) override {}
    std::string SetAside(const std::string& name) override { return name; }
    int writes = 0;
};

}  // namespace

TEST(Resume, ARefusedWriteIsTriedAgainAfterTheNextActionNotEveryFrame) {
    Engine engine;
    const Log::PrintLevelScope quiet(LogLevel::Error);
    auto owned = std::make_unique<RefusingDocumentStore>();
    // Taken before the pointer is moved away. The move hands over ownership but leaves the object
    // where it is, so the reference holds for as long as the engine keeps this store.
    RefusingDocumentStore& store = *owned;
    engine.SetDocuments(std::move(owned));
    TestTable table(engine);
    GameDriver driver(engine);
    driver.RunUntil([] { return GameDriver::IsWaitingForMode(); }, 5);
    driver.ChooseMode(false);
    driver.RunUntil([] { return GameDriver::IsPlaying(); }, 10);
    driver.PressStock();
    Settle(driver);
    // Dealing and the first action may each have caused attempts, so the number is kept as a
    // baseline and not expected to be exactly 1.
    const int afterAction = store.writes;
    ASSERT_GE(afterAction, 1) << "the settled table was never offered to the store";
    // A retry on every frame would add up to 120 attempts here; the count has to stand still.
    driver.Frames(120);
    EXPECT_EQ(store.writes, afterAction) << "a settled table that did not change was written again";
    driver.PressStock();
    Settle(driver);
    // Only growth is required, since one action may lead to more than one attempt.
    EXPECT_GT(store.writes, afterAction) << "the next action was not saved";
    EXPECT_TRUE(GameDriver::IsPlaying());
}
