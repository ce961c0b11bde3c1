/*
 * Runs the engine with no window and checks what frames, gestures and rendering do on a 200 by 100
 * pixel screen. A gesture goes in as screen pixels, passes through the camera to the receiver
 * under the pointer, and takes up frames of its own, so the tests compare exact frame numbers as
 * well as the order of events. Recorder supplies those numbers by stamping each event with the
 * engine's frame count. The last tests look at the loop's statistics to see that a headless frame
 * is one pass and one step of the shared loop.
 */
#include "backends/headless/headless_backend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/scene_component.h"
#include "platform/scene_node.h"
#include "platform/ui/image_view.h"
#include "support/platform/temp_dir.h"

namespace {

// Writes down every pointer event it hears, with the frame it came in.
class Recorder : public SceneComponent, public PointerReceiver {
public:
    Vec3 size{2, 2, 0};
    // Entries read "name@frame", such as "click@2", so one comparison checks kind, order and
    // timing.
    std::vector<std::string> events;
    std::vector<Vec3> dragAt;  // pointer position (screen) at each drag

    PointerReceiver* AsPointerReceiver() override { return this; }
    bool HitTest(const Vec3& point) const override { return PointerInput::RectangleHit(*Node(), size, point); }
    void HandlePointerDown() override { Note("down"); }
    void HandleBeginDrag() override { Note("begin"); }
    void HandleDrag() override {
        Note("drag");
        dragAt.push_back(Engine::Get().Input().PointerScreenPosition());
    }
    void HandleEndDrag() override { Note("end"); }
    void HandleClick() override { Note("click"); }

private:
    // The count has already moved on when input is handed out, so an event in the very first frame
    // is stamped @1, not @0.
    void Note(const char* what) { events.push_back(std::string(what) + "@" + std::to_string(Engine::Get().Time().frameCount)); }
};

class HeadlessBackendTest : public ::testing::Test {
protected:
    HeadlessBackendTest() {
        backend.SetScreenSize(200, 100);
        engine.WorldCamera().center = Vec3::Zero();
        engine.WorldCamera().halfHeight = 5.0f;  // 10 pixels a unit, world (0, 0) at (100, 50)
    }

    // The node gets no parent, so its local position is also its world position.
    Recorder* AddRecorder(Vec3 world) {
        SceneNode* node = SceneNode::Create("target");
        node->SetLocalPosition(world);
        return node->AddComponent<Recorder>();
    }

    // Declared before the backend, which holds on to it: members are built in this order and
    // destroyed in reverse.
    Engine engine;
    HeadlessBackend backend{engine};
};

TEST_F(HeadlessBackendTest, ScreenSizeReachesTheEngineAndItsCameras) {
    EXPECT_EQ(engine.ScreenWidth(), 200);
    EXPECT_EQ(engine.ScreenHeight(), 100);
    EXPECT_EQ(engine.WorldCamera().pixelWidth, 200);
    EXPECT_EQ(engine.ScreenCamera().pixelHeight, 100);
}

TEST_F(HeadlessBackendTest, RunFramesStepsWithTheGivenFrameTime) {
    backend.RunFrames(3);
    EXPECT_EQ(engine.Time().frameCount, 3u);
    EXPECT_NEAR(engine.Time().time, 3.0 / 60, 1e-6);
    backend.RunFrames(2, 0.25f);
    EXPECT_EQ(engine.Time().frameCount, 5u);
    EXPECT_FLOAT_EQ(engine.Time().deltaTime, 0.25f);
    // Zero and negative counts run nothing, so the frame count below stays at five.
    backend.RunFrames(0);
    backend.RunFrames(-4);
    EXPECT_EQ(engine.Time().frameCount, 5u);
}

TEST_F(HeadlessBackendTest, RunSecondsRunsTheWholeFramesThatFit) {
    // A part of a frame counts as a whole one: 0.55 s at 0.1 s is 5.5 frames and runs 6, and 0.01
    // s still runs 1. A length or frame time of zero or less runs none.
    const struct {
        float seconds, dt;
        uint64_t frames;
    } cases[] = {{1.0f, 1.0f / 60, 60}, {0.5f, 0.1f, 5}, {0.55f, 0.1f, 6}, {0.01f, 0.1f, 1},
                 {0, 0.1f, 0},       {-2, 0.1f, 0},      {1.0f, 0, 0},      {1.0f, -1, 0}};
    for (const auto& c : cases) {
        const uint64_t before = engine.Time().frameCount;
        backend.RunSeconds(c.seconds, c.dt);
        EXPECT_EQ(engine.Time().frameCount - before, c.frames) << c.seconds << " s at " << c.dt;
    }
}

TEST_F(HeadlessBackendTest, RunUntilStopsAsSoonAsTheConditionHolds) {
    // Builds a condition that holds from frame n on. n is captured by value because the returned
    // lambda outlives the call that made it.
    auto afterFrame = [&](uint64_t n) { return [&, n] { return engine.Time().frameCount >= n; }; };
    EXPECT_TRUE(backend.RunUntil(afterFrame(10), 5.0f));
    EXPECT_EQ(engine.Time().frameCount, 10u);
    EXPECT_TRUE(backend.RunUntil(afterFrame(0), 5.0f));  // holds already: no frame
    EXPECT_EQ(engine.Time().frameCount, 10u);
}

TEST_F(HeadlessBackendTest, RunUntilGivesUpAfterTheTimeLimit) {
    // The limit is game time: 0.5 s at 0.1 s a frame is five frames, then false.
    EXPECT_FALSE(backend.RunUntil([] { return false; }, 0.5f, 0.1f));
    EXPECT_EQ(engine.Time().frameCount, 5u);
    // Calling an empty std::function would throw, so this has to return before the condition is
    // tried, and without running a frame.
    EXPECT_FALSE(backend.RunUntil({}, 1.0f));  // no condition at all
    EXPECT_EQ(engine.Time().frameCount, 5u);
}

TEST_F(HeadlessBackendTest, TapPressesAndReleasesOnTheReceiverOneFrameApart) {
    Recorder* target = AddRecorder({2, 1});
    Recorder* elsewhere = AddRecorder({-6, 0});
    // Ten pixels a unit from the centre, with screen y growing downwards: 100 + 2 * 10 = 120 and
    // 50 - 1 * 10 = 40.
    backend.Tap({120, 40});  // world (2, 1)
    const std::vector<std::string> expected = {"down@1", "click@2"};
    EXPECT_EQ(target->events, expected);
    EXPECT_TRUE(elsewhere->events.empty());
    EXPECT_EQ(engine.Time().frameCount, 2u);
    EXPECT_FALSE(engine.Input().IsPointerDown());
}

TEST_F(HeadlessBackendTest, DragMovesInStepsAndEndsWhereItLetGo) {
    Recorder* card = AddRecorder({0, 0});
    backend.Drag({100, 50}, {160, 20}, 3);
    // The press and the release take a frame each and every move takes one between them. The first
    // move both begins the drag and reports it, hence two events at frame 2. The click still comes
    // after the end, though the pointer let go at world (6, 3), well off the card.
    const std::vector<std::string> expected = {"down@1", "begin@2", "drag@2", "drag@3", "drag@4", "end@5", "click@5"};
    EXPECT_EQ(card->events, expected);
    ASSERT_EQ(card->dragAt.size(), 3u);
    // Three equal steps of (20, -10) pixels from (100, 50): (120, 40), (140, 30), (160, 20).
    EXPECT_EQ(card->dragAt[0], Vec3(120, 40));
    EXPECT_EQ(card->dragAt[2], Vec3(160, 20));
    EXPECT_EQ(engine.Input().PointerScreenPosition(), Vec3(160, 20));
    EXPECT_FALSE(engine.Input().IsDragging());
}

TEST_F(HeadlessBackendTest, GesturesAtWorldPositionsGoThroughTheWorldCamera) {
    // With the camera off the origin, a conversion that ignored its center would miss: (12, -2)
    // lies (2, 1) from the center and so lands on pixel (120, 40) again.
    engine.WorldCamera().center = Vec3(10, -3);
    Recorder* card = AddRecorder({12, -2});
    EXPECT_EQ(backend.WorldToScreen({12, -2}), Vec3(120, 40));
    backend.TapWorld({12, -2});
    ASSERT_EQ(card->events.size(), 2u);
    EXPECT_EQ(card->events[1], "click@2");
    // Only the notes are cleared. The frame count runs on from the tap's two frames, so the drag
    // starts at frame 3.
    card->events.clear();
    backend.DragWorld({12, -2}, {15, -2}, 0);  // steps below one still make one move
    const std::vector<std::string> expected = {"down@3", "begin@4", "drag@4", "end@5", "click@5"};
    EXPECT_EQ(card->events, expected);
}

TEST_F(HeadlessBackendTest, RenderShowsTheSceneAtTheScreenSize) {
    SceneNode* node = SceneNode::Create("card");
    auto* image = node->AddComponent<ImageView>();
    image->size = {2, 2};
    image->color = Color(1, 0, 0);
    // Set before Render, which has to keep this color for the background while it fills the list
    // anew.
    backend.LastDrawList().clearColor = Color(0, 0.5f, 0);
    const Image frame = backend.Render();
    ASSERT_EQ(frame.width, 200);
    ASSERT_EQ(frame.height, 100);
    EXPECT_EQ(frame.Get(100, 50), Color(1, 0, 0));
    // A pixel far from the card shows the background. Half of 255 is 127.5, stored in eight bits
    // as 128.
    EXPECT_EQ(frame.Get(10, 10).g, 128 / 255.0f);
    EXPECT_EQ(backend.LastDrawList().QuadCount(), 1u);
}

TEST_F(HeadlessBackendTest, ScreenshotWritesAPngOfTheFrame) {
    TempDir dir;
    SceneNode::Create("card")->AddComponent<ImageView>();
    const std::string path = dir.File("frame.png");
    ASSERT_TRUE(backend.Screenshot(path));
    const std::string bytes = TempDir::ReadFile(path);
    // The size fields end at byte 23, so this must hold before be32 reads them.
    ASSERT_GT(bytes.size(), 24u);
    // The PNG signature begins with a byte that is not text; the letters follow it.
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
    // The IHDR chunk holds the size, big-endian, at bytes 16 and 20.
    auto be32 = [&](size_t at) {
        // Plain char may be signed: without the casts the byte for 200 could read as -56 and spoil
        // the sum.
        return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
               (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
    };
    EXPECT_EQ(be32(16), 200);
    EXPECT_EQ(be32(20), 100);
}

TEST_F(HeadlessBackendTest, ScreenshotToAnUnwritablePlaceFailsWithAWarning) {
    Log::Capture capture;
    EXPECT_FALSE(backend.Screenshot("/nonexistent/folder/frame.png"));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "/nonexistent/folder/frame.png"));
}

// The frames of a test are passes of the loop the desktop runs, on a clock that moves one
// frame time per pass: each pass steps exactly that frame time, once.
TEST_F(HeadlessBackendTest, EveryFrameIsOnePassAndOneStepOfTheSharedLoop) {
    struct Case {
        int frames;
        float dt;
    };
    // The half-second frames show that a headless step is not clamped to a tenth of a second, as a
    // late step is on a measured clock.
    const Case cases[] = {{600, HeadlessBackend::kFrameTime}, {250, 0.001f}, {3, 0.5f}};
    for (const Case& c : cases) {
        const double before = engine.Time().time;
        const uint64_t frame = engine.Time().frameCount;
        backend.RunFrames(c.frames, c.dt);
        EXPECT_EQ(engine.Time().frameCount - frame, static_cast<uint64_t>(c.frames)) << c.dt;
        EXPECT_EQ(engine.Time().deltaTime, c.dt) << c.dt;  // not measured around, exactly
        // The float is widened before multiplying: 0.001f is off from 0.001 by about 5e-11, which
        // over 250 frames is already more than the tolerance.
        EXPECT_NEAR(engine.Time().time - before, c.frames * static_cast<double>(c.dt), 1e-9) << c.dt;
        // Compared with the case's own count, not a difference: the statistics start again when
        // the frame time changes.
        EXPECT_EQ(backend.Stats().passes, static_cast<uint64_t>(c.frames)) << c.dt;
        EXPECT_EQ(backend.Stats().steps, static_cast<uint64_t>(c.frames)) << c.dt;
    }
}

// What the loop would have done after each pass follows the engine's next work, as it does
// on the desktop: a frame while something moves, the timer's wait, or a wait for input.
TEST_F(HeadlessBackendTest, TheLoopPlansItsWaitsFromTheEnginesNextWork) {
    backend.RunFrames(2);
    EXPECT_EQ(backend.Stats().eventWaits, 2u);  // nothing due at all

    SceneNode* node = SceneNode::Create("mover");
    // Half a second is 30 frames, so all of the next ten fall within the flight.
    engine.Tweens().Move(node, Vec3(5, 0, 0), 0.5f);
    backend.RunFrames(10);
    EXPECT_EQ(backend.Stats().frameWaits, 10u);

    Recorder* timed = AddRecorder(Vec3::Zero());
    // The recorder serves here only as a component that can hold a timer.
    timed->Invoke("later", 10.0f, [] {});
    backend.RunSeconds(1.0f);  // the flight has landed; the call is due in nine seconds
    EXPECT_GT(backend.Stats().timedWaits, 0u);
    // Still the two from the start: the frame time is unchanged, so the counts add up across runs,
    // and since then a flight or a timer has always been due.
    EXPECT_EQ(backend.Stats().eventWaits, 2u);
}

}  // namespace
