// Mouse and touch through SDL's event queue into the engine's one pointer.

#include "backends/sdl/pointer_events.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "backends/sdl/sdl_desktop.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "pointer_recorder.h"
#include "sdl_test_support.h"

namespace {

// The state field follows from the type, so a press and its release need only differ in `type`. A
// `which` of 0 stands for a plain mouse; tests pass SDL_TOUCH_MOUSEID to get the events SDL
// derives from a touch. The zeroed event leaves windowID at 0 unless the caller sets it.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// The button mask in motion.state stays zero, so a drag has to be recognised from the press fed
// earlier, not from the motion event itself.
SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// Here x and y are fractions from 0 to 1, as SDL reports touches, not pixels. The touch device is
// the same for each finger, so fingers are told apart by fingerId alone.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Compares x and y to within a hundredth of a pixel, which absorbs float rounding in the scaling;
// z is left out.
bool Near(const Vec3& a, const Vec3& b) { return std::fabs(a.x - b.x) < 0.01f && std::fabs(a.y - b.y) < 0.01f; }

// Events straight into the translator, one engine frame after each.
class PointerEventsTest : public ::testing::Test {
protected:
    // Window and drawable start at the same size, so mouse coordinates pass through unscaled
    // unless a test calls SetWindowSize() again.
    PointerEventsTest() {
        engine.SetScreenSize(1280, 800);
        pointer.SetWindowSize(1280, 800, 1280, 800);
        engine.Input().multiTouchEnabled = false;  // as the game sets it
    }

    // Handle() must return true even for pointer events that have no effect, such as hovering or a
    // second finger. The step after each event delivers it before the next one is fed, which keeps
    // the recorded order exact.
    void Feed(const SDL_Event& e) {
        EXPECT_TRUE(pointer.Handle(e, engine.Input()));
        engine.Step(1.0f / 60);
    }

    Engine engine;
    // Declared after the engine because members are built in order and the recorder goes into a
    // scene node. The fixture only borrows the pointer and never deletes it.
    PointerRecorder* recorder = PointerRecorder::Create();
    SdlPointerEvents pointer;
};

TEST_F(PointerEventsTest, MousePositionsAreScaledToDrawablePixels) {
    pointer.SetWindowSize(640, 400, 1280, 800);  // a display of double density
    // The drawable is twice the window in both directions, so (100, 50) becomes (200, 100), and
    // the move to x = 160 becomes 320.
    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 50));
    Feed(MouseMotion(160, 50));
    Feed(MouseButton(SDL_MOUSEBUTTONUP, 160, 50));
    // One long move yields both "begin" and "drag", so heard[2] is the drag.
    ASSERT_EQ(recorder->Sequence(), "down begin drag end click");
    EXPECT_TRUE(Near(recorder->heard[0].at, Vec3(200, 100)));
    EXPECT_TRUE(Near(recorder->heard[2].at, Vec3(320, 100)));
}

TEST_F(PointerEventsTest, FingerPositionsAreFractionsOfTheDrawable) {
    pointer.SetWindowSize(640, 400, 1280, 800);
    // 0.25 of 1280 is 320 and 0.5 of 800 is 400.
    Feed(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f));
    Feed(Finger(SDL_FINGERUP, 7, 0.25f, 0.5f));
    ASSERT_EQ(recorder->Sequence(), "down click");
    EXPECT_TRUE(Near(recorder->heard[0].at, Vec3(320, 400)));
}

TEST_F(PointerEventsTest, FingersAfterTheFirstAreIgnoredWithMultiTouchOff) {
    Feed(Finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f));
    Feed(Finger(SDL_FINGERDOWN, 2, 0.9f, 0.9f));
    // A move this long would begin a drag if the second finger got through.
    Feed(Finger(SDL_FINGERMOTION, 2, 0.5f, 0.5f));
    Feed(Finger(SDL_FINGERUP, 2, 0.5f, 0.5f));
    EXPECT_EQ(recorder->Sequence(), "down");
    EXPECT_TRUE(engine.Input().IsPointerDown());
    // From 0.1 to 0.3 of 1280 is 256 pixels, enough for a drag, which shows that the first finger
    // kept its gesture throughout.
    Feed(Finger(SDL_FINGERMOTION, 1, 0.3f, 0.1f));
    Feed(Finger(SDL_FINGERUP, 1, 0.3f, 0.1f));
    EXPECT_EQ(recorder->Sequence(), "down begin drag end click");
    // Once the first finger lifts, the next one to touch is the pointer.
    Feed(Finger(SDL_FINGERDOWN, 2, 0.5f, 0.5f));
    // Only the last entry is checked, since the first gesture's events are still in the record.
    EXPECT_EQ(recorder->heard.back().what, "down");
}

TEST_F(PointerEventsTest, WithMultiTouchOnEveryFingerDrivesThePointer) {
    engine.Input().multiTouchEnabled = true;
    Feed(Finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f));
    // The first finger lifts before the second touches, so these are two separate gestures, each
    // with its own click.
    Feed(Finger(SDL_FINGERUP, 1, 0.1f, 0.1f));
    Feed(Finger(SDL_FINGERDOWN, 2, 0.9f, 0.9f));
    Feed(Finger(SDL_FINGERUP, 2, 0.9f, 0.9f));
    EXPECT_EQ(recorder->Sequence(), "down click down click");
}

TEST_F(PointerEventsTest, MouseEventsMadeUpFromTouchesAreDropped) {
    Feed(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 640, 400, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    // If this 60 pixel move were let through, "begin" and "drag" would appear between the finger's
    // "down" and "click".
    Feed(MouseMotion(700, 400, SDL_TOUCH_MOUSEID));
    Feed(MouseButton(SDL_MOUSEBUTTONUP, 700, 400, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    Feed(Finger(SDL_FINGERUP, 1, 0.5f, 0.5f));
    EXPECT_EQ(recorder->Sequence(), "down click");
}

TEST_F(PointerEventsTest, OtherButtonsAndHoveringSendNothing) {
    Feed(MouseMotion(100, 100));
    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 100, SDL_BUTTON_RIGHT));
    Feed(MouseButton(SDL_MOUSEBUTTONUP, 100, 100, SDL_BUTTON_RIGHT));
    Feed(MouseButton(SDL_MOUSEBUTTONUP, 100, 100));  // a release with no press
    EXPECT_EQ(recorder->Sequence(), "");
    // An empty record alone could mean that events are still queued; this rules that out.
    EXPECT_FALSE(engine.Input().HasPendingEvents());
}

TEST_F(PointerEventsTest, LosingTheFocusMidDragEndsTheDragWithoutAClick) {
    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 100));
    Feed(MouseMotion(200, 100));
    pointer.Cancel(engine.Input());
    // Cancel() is followed by a step because the end of the drag reaches the receiver in the
    // engine's frame.
    engine.Step(1.0f / 60);
    EXPECT_EQ(recorder->Sequence(), "down begin drag end");
    EXPECT_FALSE(engine.Input().IsPointerDown());
    // The release that comes later belongs to no gesture.
    Feed(MouseButton(SDL_MOUSEBUTTONUP, 200, 100));
    EXPECT_EQ(recorder->Sequence(), "down begin drag end");
}

TEST_F(PointerEventsTest, OtherEventsAreLeftToTheCaller) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    // False tells the caller that the event is still its own to deal with.
    EXPECT_FALSE(pointer.Handle(key, engine.Input()));
}

// The whole way: SDL's queue, the desktop's event pump, the engine's step.
TEST(SdlDesktopPointer, PushedMouseEventsReachTheReceiverAsAGesture) {
    Engine engine;
    WindowOptions options;
    options.width = 640;
    options.height = 400;
    options.hidden = true;
    options.softwareRenderer = true;
    std::string error;
    auto desktop = SdlDesktop::Open(engine, options, error);
    ASSERT_NE(desktop, nullptr) << error;
    EXPECT_EQ(engine.ScreenWidth(), 640);
    EXPECT_EQ(engine.ScreenHeight(), 400);
    PointerRecorder* recorder = PointerRecorder::Create();
    // Opening the window queues events of its own; dropping them leaves the pump with just those
    // pushed below.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);

    SDL_Event events[] = {MouseButton(SDL_MOUSEBUTTONDOWN, 100, 80), MouseMotion(110, 80), MouseMotion(150, 90),
                          MouseButton(SDL_MOUSEBUTTONUP, 150, 90)};
    for (SDL_Event& e : events) {
        // Motion events are set through e.button too: SDL keeps windowID at the same place in both
        // structs.
        e.button.windowID = SDL_GetWindowID(desktop->Window().Window());
        ASSERT_EQ(SDL_PushEvent(&e), 1);
        ASSERT_TRUE(desktop->PumpEvents());
        engine.Step(1.0f / 60);
    }
    // The first move covers 10 pixels, the second ends about 51 from the press, so begin and drag
    // both come from the second.
    ASSERT_EQ(recorder->Sequence(), "down begin drag end click");  // the first move is within the threshold
    EXPECT_TRUE(Near(recorder->heard[0].at, Vec3(100, 80)));
    EXPECT_TRUE(Near(recorder->heard[2].at, Vec3(150, 90)));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // PumpEvents() returns false once it meets SDL_QUIT, which is how the main loop learns to
    // stop.
    EXPECT_FALSE(desktop->PumpEvents());
}

}  // namespace
