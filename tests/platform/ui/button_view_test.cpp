// ButtonView: its hit rectangle, and when a gesture runs its command.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/input/pointer_test_scene.h"
#include "platform/log.h"
#include "platform/ui/button_view.h"

namespace {

// ---- the hit rectangle

struct RectCase {
    // Becomes the last part of the test's name, so it must be unique within the suite and made of
    // letters and digits.
    const char* name;
    // In world coordinates, as HitTest receives it with no conversion in between.
    Vec3 point;
    bool hit;
};

class ButtonHitTest : public PointerSceneTest, public ::testing::WithParamInterface<RectCase> {};

TEST_P(ButtonHitTest, CoversItsSizeTimesTheWorldScaleAroundItsPositionEdgesIncluded) {
    // A 1 x 0.5 button under a parent scaled by 2 sits at world (2, 1) and covers
    // x 1..3, y 0.5..1.5.
    SceneNode* parent = MakeRoot("Table");
    parent->SetLocalScale({2, 2, 1});
    SceneNode* node = SceneNode::Create("Button", parent);
    node->SetLocalPosition({1, 0.5f, 0});
    auto* button = node->AddComponent<ButtonView>();
    // The size is in local units and grows with the parent: half of 1 * 2 reaches 1 to each side
    // of x 2, and half of 0.5 * 2 reaches 0.5 above and below y 1.
    button->size = {1, 0.5f, 0};
    EXPECT_EQ(button->HitTest(GetParam().point), GetParam().hit);
}

INSTANTIATE_TEST_SUITE_P(Points, ButtonHitTest,
                         ::testing::Values(RectCase{"Centre", {2, 1, 0}, true},
                                           RectCase{"RightEdge", {3, 1, 0}, true},
                                           RectCase{"LowerLeftCorner", {1, 0.5f, 0}, true},
                                           RectCase{"UpperRightCorner", {3, 1.5f, 0}, true},
                                           RectCase{"JustPastTheRightEdge", {3.01f, 1, 0}, false},
                                           RectCase{"JustPastTheLeftEdge", {0.99f, 1, 0}, false},
                                           RectCase{"JustAboveTheTop", {2, 1.51f, 0}, false},
                                           RectCase{"JustBelowTheBottom", {2, 0.49f, 0}, false},
                                           RectCase{"UnscaledSizeWouldMissThis", {2.9f, 1.4f, 0}, true}),
                         [](const ::testing::TestParamInfo<RectCase>& info) { return std::string(info.param.name); });

TEST_F(PointerSceneTest, AMirroredButtonStillCoversItsRectangle) {
    SceneNode* node = SceneNode::Create("Button", MakeRoot("Table"));
    // Mirroring makes the scaled width 2 * -1 = -2. The test against the edges has to use its
    // absolute value, or no point could lie within half of a negative width. The button still
    // covers -1..1 both ways.
    node->SetLocalScale({-1, 1, 1});
    auto* button = node->AddComponent<ButtonView>();
    button->size = {2, 2, 0};
    EXPECT_TRUE(button->HitTest({0.9f, 0.9f, 0}));
    EXPECT_FALSE(button->HitTest({1.1f, 0, 0}));
}

// ---- gestures on a button of the screen's UI: 100 x 40 pixels around the middle

class ButtonGestureTest : public PointerSceneTest {
public:
    ButtonGestureTest() {
        SceneNode* node = SceneNode::Create("Restart", MakeRoot("Hud", RenderSpace::Screen));
        button = node->AddComponent<ButtonView>();
        button->size = {100, 40, 0};  // pixels 450..550 across, 480..520 down
        // Counts the runs; tests that bind another command replace this one.
        button->onClick = [this] { ++presses; };
    }
    ButtonView* button = nullptr;
    int presses = 0;
};

TEST_F(ButtonGestureTest, EveryTapRunsTheCommandOnce) {
    // The taps fall on the same spot one after another, and none may be swallowed or merged with
    // the one before.
    for (int i = 0; i < 3; ++i) Tap({500, 500, 0});
    EXPECT_EQ(presses, 3);
}

struct ButtonPath {
    const char* name;
    // Must hold at least one point, as both the first and the last are read. With a single point
    // the pointer goes down and up in place without a move.
    std::vector<Vec3> path;  // press at the first point, move through the others, release at the last
    int expectedPresses;
};

class ButtonPathTest : public ButtonGestureTest, public ::testing::WithParamInterface<ButtonPath> {};

TEST_P(ButtonPathTest, RunsTheCommandOnlyWhenTheGestureEndsAsAPress) {
    const std::vector<Vec3>& path = GetParam().path;
    input().PointerDown(path.front());
    // Starts at 1 because point 0 was the press. The release repeats the last point, so the
    // pointer is already there when it goes up.
    for (size_t i = 1; i < path.size(); ++i) input().PointerMove(path[i]);
    input().PointerUp(path.back());
    Frame();
    EXPECT_EQ(presses, GetParam().expectedPresses);
}

// A drag counts as a press when it both starts and ends on the button; where it goes in between
// does not matter. The slip is the exception: it ends at 554, 4 pixels past the edge at 550, but
// only 9 from where it began. The last path ends on the button but starts at 300, outside
// 450..550, and so runs nothing.
INSTANTIATE_TEST_SUITE_P(
    Paths, ButtonPathTest,
    ::testing::Values(
        ButtonPath{"TapInPlace", {{500, 500, 0}}, 1},
        // Within the drag threshold the release may lie just off the edge: still a tap.
        ButtonPath{"TapThatSlipsJustOffTheEdge", {{545, 500, 0}, {554, 500, 0}}, 1},
        ButtonPath{"DragWithinTheButton", {{460, 500, 0}, {480, 500, 0}, {540, 510, 0}}, 1},
        ButtonPath{"DragOffTheButton", {{500, 500, 0}, {520, 500, 0}, {600, 500, 0}}, 0},
        ButtonPath{"DragOffAndBack", {{500, 500, 0}, {500, 560, 0}, {500, 600, 0}, {510, 505, 0}}, 1},
        ButtonPath{"PressBesideItAndDragOnto", {{300, 500, 0}, {500, 500, 0}}, 0}),
    [](const ::testing::TestParamInfo<ButtonPath>& info) { return std::string(info.param.name); });

// The flag blocks both ways in, the pointer and a direct Press. It is read anew for each gesture,
// so the button works again as soon as the flag is set.
TEST_F(ButtonGestureTest, ANonInteractableButtonIgnoresTapsAndPress) {
    button->interactable = false;
    Tap({500, 500, 0});
    button->Press();
    EXPECT_EQ(presses, 0);
    button->interactable = true;
    Tap({500, 500, 0});
    EXPECT_EQ(presses, 1);
}

TEST_F(ButtonGestureTest, PressRunsTheCommandWithoutAPointer) {
    button->Press();
    button->Press();
    EXPECT_EQ(presses, 2);
}

TEST_F(ButtonGestureTest, AButtonWithoutACommandDoesNothing) {
    button->onClick = nullptr;
    Log::Capture log;
    Tap({500, 500, 0});
    button->Press();
    // A command that fails leaves an error in the log, so an empty log shows that the missing
    // command was skipped and not called.
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(ButtonGestureTest, AThrowingCommandIsLoggedAndTheNextTapRunsItAgain) {
    button->onClick = [this] {
        // Counted before the throw, so that a run which fails is still seen.
        ++presses;
        throw std::runtime_error("restart failed");
    };
    Log::Capture log;
    Tap({500, 500, 0});
    Tap({500, 500, 0});
    // Two runs and two errors show that the exception neither escapes from the tap nor leaves the
    // button stuck in a pressed state.
    EXPECT_EQ(presses, 2);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "restart failed"));
}

TEST_F(ButtonGestureTest, ACommandMayRebindItsButton) {
    int second = 0;
    button->onClick = [this, &second] {
        ++presses;
        // Replaces the command while it is still running, so the button has to keep the old one
        // alive until it returns. The first tap raises presses, the second reaches the new command
        // and raises second.
        button->onClick = [&second] { ++second; };
    };
    Tap({500, 500, 0});
    Tap({500, 500, 0});
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(second, 1);
}

}  // namespace
