#pragma once
// TestTable: the game scene for tests, built in code: every manager of the game scene,
// the four layout roots with their pile anchors at known places, the holder of moving
// cards above them, a small HUD, and 52 cards from the test card data. Frames run with a
// fixed 1/60 s frame time; the random source is seeded.
//
// Use TableFixture (a GoogleTest fixture) or keep a TestTable on the stack next to an
// Engine. Laying out an exact table for a unit test:
//     table.Arrange({.tableau = {"#5C 7H", "", "KS"}, .foundations = {"AH 2H"},
//                    .stock = "#3D #4D", .waste = "9C"});
// ("#" marks a face-down card; piles are listed bottom first.)

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "backends/headless/headless_backend.h"
#include "core/enums.h"
#include "platform/audio/audio.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/vec3.h"
#include "support/game/arrange_table.h"
#include "support/game/table_snapshot.h"

class CardBehaviour;
class SceneNode;
class PoolSystem;
class DataSystem;
class GameManager;
class GamePlay;
class PlayingCardsManager;
class ResultCardsManager;
class HidenCardsManager;
class HelperCardsManager;
class UndoSystem;
class HintCardsManager;
class TimeSystem;
class SaveGameSystem;
class StatisticsSystem;
class HudSystem;
class SoundSystems;
class UpdateSystem;
class MutilResolution;
class TouchEventSystem;
class DialogSystem;
class BlurEffect;
struct SoundClip;

struct TableOptions {
    bool runGameStart = true;  // false: GamePlay is present but its game start never runs
    uint64_t seed = 1;
    int screenWidth = 1280;    // landscape by default
    int screenHeight = 800;
    bool rightHanded = false;
};

class TestTable {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit TestTable(Engine& engine, const TableOptions& options = {});

    Engine& engine;
    HeadlessBackend backend{engine};  // frames run through the shared loop, as they ship

    // ---- the scene
    PoolSystem* pool = nullptr;
    DataSystem* data = nullptr;
    GameManager* gameManager = nullptr;
    GamePlay* gamePlay = nullptr;
    PlayingCardsManager* tableau = nullptr;
    ResultCardsManager* foundations = nullptr;
    HidenCardsManager* stock = nullptr;
    HelperCardsManager* helper = nullptr;
    UndoSystem* undo = nullptr;
    HintCardsManager* hint = nullptr;
    TimeSystem* time = nullptr;
    SaveGameSystem* saver = nullptr;
    StatisticsSystem* statistics = nullptr;
    HudSystem* hud = nullptr;
    SoundSystems* sound = nullptr;
    UpdateSystem* updates = nullptr;
    MutilResolution* resolution = nullptr;
    TouchEventSystem* touch = nullptr;
    DialogSystem* dialogs = nullptr;
    BlurEffect* blur = nullptr;
    SceneNode* movingHolder = nullptr;
    SceneNode* banner = nullptr;
    SceneNode* winContent = nullptr;
    SceneNode* loseContent = nullptr;
    // The clips registered with SoundSystems, by their index's name ("Draw", "Press", ...).
    static const SoundClip* Clip(const std::string& name);

    // ---- time
    void Frames(int n = 1);
    void Seconds(float seconds);
    // Steps frames until the predicate holds; false when maxSeconds passed first.
    bool RunUntil(const std::function<bool()>& done, float maxSeconds = 30.0f);
    // Chooses the mode as the mode buttons do (without the UI) and runs until play starts.
    bool PlayUntilDealt(Enums::ModeGame mode = Enums::ModeGame::Easy);
    // Runs until no card is flying.
    void Settle();

    // ---- an exact table (needs runGameStart = false)
    void Arrange(const TableLayout& layout);

    // ---- cards and gestures
    CardBehaviour* Card(const std::string& name) const;  // "7H"
    Vec3 ToScreen(const Vec3& world) const;
    // A point of the card that no card lying on it covers.
    Vec3 GrabPoint(const CardBehaviour* card) const;
    void TapAt(const Vec3& world);
    void DragFromTo(const Vec3& fromWorld, const Vec3& toWorld, int steps = 4);
    void TapCard(const CardBehaviour* card) { TapAt(GrabPoint(card)); }
    // Drags the card so that its node ends at toWorld (the grab offset is kept).
    void DragCard(const CardBehaviour* card, const Vec3& toWorld);

    // ---- reading the table
    TableSnapshot Snapshot() const { return TableSnapshot::Take(); }
    Vec3 TableauAnchor(int pile) const;     // current anchor's world position, pile 0..6
    Vec3 FoundationAnchor(int pile) const;  // 0..3
    Vec3 StockAnchor() const;
    Vec3 WasteAnchor() const;
    AudioRecorder& Audio() const;
    Enums::StateGame State() const;

private:
    void Build(const TableOptions& options);
    AudioRecorder* audio_ = nullptr;
};

// A world position within a ten-thousandth of a unit on each axis.
inline void ExpectAt(const Vec3& actual, const Vec3& expected, const std::string& what = {}) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

class TableFixture : public ::testing::Test {
protected:
    virtual TableOptions Options() const { return {}; }
    void SetUp() override;
    void TearDown() override;

    Log::PrintLevelScope quiet{LogLevel::Error};
    Log::Capture log;
    Engine engine;
    std::unique_ptr<TestTable> table;
};

// For tests that lay out their own table: GamePlay is there, but no game start runs.
class ArrangedTableFixture : public TableFixture {
protected:
    TableOptions Options() const override {
        TableOptions o;
        o.runGameStart = false;
        return o;
    }
    // A small table in mid-game: a face-down card under each tableau run, two hearts on a
    // foundation, three cards in the stock and one on the waste.
    static TableLayout MidGameLayout() {
        return {.tableau = {"#5C TH", "", "#KS #2D QD", "JS", "", "", "#9H TC"},
                .foundations = {"AH 2H"},
                .stock = "#3D #4D #8S",
                .waste = "9C"};
    }
};
