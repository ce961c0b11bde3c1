// The pointer gesture: which handlers a press, the moves and the release produce, on which
// receiver, and what happens when a handler throws or its receiver goes away mid-gesture.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/input/pointer_test_scene.h"
#include "platform/log.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The journal holds one "receiver.Handler" entry per call, in the order of the calls, so whole
// gestures can be compared with lists like this one.
const std::vector<std::string> kClick = {"Card.Down", "Card.Click"};
// The shortest drag. Begin and the first Drag come from the same move, and the release gives
// EndDrag followed by a Click, even when it happens off the card.
const std::vector<std::string> kDrag = {"Card.Down", "Card.BeginDrag", "Card.Drag", "Card.EndDrag", "Card.Click"};

// Puts a single receiver on the table and keeps a pointer to it. The card is 2 units wide and
// covers 200 pixels, so one unit is 100 pixels and the origin lies at pixel (500, 500). The
// pointer dangles once a test has destroyed the card and a frame has freed it.
class PointerGestureTest : public PointerSceneTest {
public:
    PointerGestureTest() {
        SceneNode* table = MakeRoot("Table");
        card = AddReceiver(table, "Card", {0, 0, 0}, {2, 2, 0});  // pixels 400..600 both ways
    }
    const Vec3 center{500, 500, 0};
    RecordingReceiver* card = nullptr;
};

TEST_F(PointerGestureTest, PressAndReleaseInPlaceIsAClick) {
    Tap(center);
    EXPECT_EQ(journal, kClick);
}

TEST_F(PointerGestureTest, EventsWaitInTheQueueUntilTheNextFrame) {
    // Both calls only queue their events; handlers run in the frame that follows, which is why the
    // journal is still empty after them.
    input().PointerDown(center);
    input().PointerUp(center);
    EXPECT_TRUE(input().HasPendingEvents());
    EXPECT_THAT(journal, IsEmpty());
    Frame();
    EXPECT_FALSE(input().HasPendingEvents());
    EXPECT_EQ(journal, kClick);
}

struct ThresholdCase {
    const char* name;
    Vec3 offset;  // pixels from the press to the move and the release
    bool drags;
};

class DragThresholdTest : public PointerGestureTest, public ::testing::WithParamInterface<ThresholdCase> {};

// The threshold is 10 pixels of straight-line distance, and only a longer one drags. (6, 8)
// measures exactly 10 and clicks, (6.01, 8) about 10.006 and drags. (7, 7) clicks at about 9.9,
// though its two parts add up to 14.
TEST_P(DragThresholdTest, AMoveBeyondTheThresholdDragsAndOneWithinItClicks) {
    const ThresholdCase& c = GetParam();
    input().PointerDown(center);
    input().PointerMove(center + c.offset);
    input().PointerUp(center + c.offset);
    Frame();
    EXPECT_EQ(journal, c.drags ? kDrag : kClick);
}

// The last argument names each test after its case; gtest requires these names to be unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Distances, DragThresholdTest,
    ::testing::Values(ThresholdCase{"NoMove", {0, 0, 0}, false},
                      ThresholdCase{"ExactlyTheThresholdRight", {10, 0, 0}, false},
                      ThresholdCase{"ExactlyTheThresholdUp", {0, -10, 0}, false},
                      ThresholdCase{"ExactlyTheThresholdDiagonal", {6, 8, 0}, false},
                      ThresholdCase{"ExactlyTheThresholdDiagonalBack", {-6, -8, 0}, false},
                      ThresholdCase{"WithinOnBothAxes", {7, 7, 0}, false},
                      ThresholdCase{"JustPastRight", {10.01f, 0, 0}, true},
                      ThresholdCase{"JustPastDown", {0, 10.01f, 0}, true},
                      ThresholdCase{"JustPastDiagonal", {6.01f, 8, 0}, true},
                      ThresholdCase{"FarAway", {-150, 40, 0}, true}),
    [](const ::testing::TestParamInfo<ThresholdCase>& info) { return std::string(info.param.name); });

TEST_F(PointerGestureTest, DragBeginsOnceThenEveryMoveDragsEvenBackWithinTheThreshold) {
    input().PointerDown(center);
    input().PointerMove(center + Vec3(5, 0));   // within: nothing yet
    input().PointerMove(center + Vec3(20, 0));  // begins
    input().PointerMove(center + Vec3(40, 0));
    input().PointerMove(center);  // back home, still a drag
    input().PointerUp(center);
    Frame();
    // Three Drags for the moves to 20, 40 and 0 pixels; the one to 5 pixels leaves no entry. Once
    // begun, a drag no longer compares the distance with the threshold.
    EXPECT_THAT(journal, ElementsAre("Card.Down", "Card.BeginDrag", "Card.Drag", "Card.Drag", "Card.Drag",
                                     "Card.EndDrag", "Card.Click"));
}

TEST_F(PointerGestureTest, AReleaseAwayFromTheLastMoveIsDraggedToFirst) {
    input().PointerDown(center);
    // At 50 pixels the release alone crosses the threshold, so it is first handled as a move,
    // giving BeginDrag and Drag, and then as the release.
    input().PointerUp(center + Vec3(50, 0));  // the backend sent no move in between
    Frame();
    EXPECT_EQ(journal, kDrag);
    // The recorded positions run parallel to the journal, so index 2 belongs to the Drag entry.
    EXPECT_EQ(card->pointerDuringCalls[2], center + Vec3(50, 0));  // the drag saw the release point
}

// The receiver notes pointer position, dragging and button state at each call, giving three lists
// parallel to the journal. As all events are handled in one frame, they would show the final state
// throughout if it were updated for the whole queue at once instead of event by event.
TEST_F(PointerGestureTest, HandlersReadThePointerStateOfTheirOwnEvent) {
    const Vec3 a = center + Vec3(30, 0), b = center + Vec3(60, 20);
    input().PointerDown(center);
    input().PointerMove(a);
    input().PointerMove(b);
    input().PointerUp(b);
    Frame();
    ASSERT_THAT(journal, ElementsAre("Card.Down", "Card.BeginDrag", "Card.Drag", "Card.Drag", "Card.EndDrag",
                                     "Card.Click"));
    // The drag begins where the press began; the move that crossed the threshold is the
    // first drag.
    EXPECT_THAT(card->pointerDuringCalls, ElementsAre(center, center, a, b, b, b));
    // Dragging lasts through the click that follows the drag, so a click handler can tell
    // a tap from the end of a drag; the pointer is up from the release on.
    EXPECT_THAT(card->draggingDuringCalls, ElementsAre(false, true, true, true, true, true));
    EXPECT_THAT(card->downDuringCalls, ElementsAre(true, true, true, true, false, false));
    EXPECT_FALSE(input().IsDragging());
    EXPECT_FALSE(input().IsPointerDown());
    EXPECT_EQ(input().PointerScreenPosition(), b);
}

TEST_F(PointerGestureTest, AFlickInOneMovementBeginsAtThePressAndDragsToItsEnd) {
    const Vec3 far = center + Vec3(154, -20);
    input().PointerDown(center);
    input().PointerMove(far);
    input().PointerUp(far);
    Frame();
    ASSERT_EQ(journal, kDrag);
    // BeginDrag reports the press point although the pointer had already jumped 154 pixels; the
    // distance covered arrives with the first Drag.
    EXPECT_THAT(card->pointerDuringCalls, ElementsAre(center, center, far, far, far));
    EXPECT_EQ(input().PointerScreenPosition(), far);
}

TEST_F(PointerGestureTest, ATapReportsNoDragInItsClick) {
    Tap(center);
    EXPECT_THAT(card->draggingDuringCalls, ElementsAre(false, false));
}

// The receiver is chosen at the press and kept until the gesture ends. The moves and the release
// lie at pixel (800, 500), over the other receiver, yet its name must not appear in the journal.
TEST_F(PointerGestureTest, AGestureOverSeveralFramesStaysWithThePressedReceiver) {
    SceneNode* other = MakeRoot("Other");
    AddReceiver(other, "Above", {3, 0, 0}, {2, 2, 0});  // at pixel (800, 500)
    input().PointerDown(center);
    Frame();
    input().PointerMove(center + Vec3(300, 0));  // over the other receiver now
    Frame();
    input().PointerUp(center + Vec3(300, 0));
    Frame();
    EXPECT_EQ(journal, kDrag);
}

TEST_F(PointerGestureTest, CancelEndsADragWithoutAClick) {
    input().PointerDown(center);
    input().PointerMove(center + Vec3(30, 0));
    // Cancel closes an open drag with EndDrag so that the receiver can tidy up, but gives no
    // Click, and it clears the press, so the release behind it finds no gesture to end.
    input().Push(PointerEventKind::Cancel, center + Vec3(30, 0));
    input().PointerUp(center + Vec3(30, 0));  // a late release after the cancel is stray
    Frame();
    EXPECT_THAT(journal, ElementsAre("Card.Down", "Card.BeginDrag", "Card.Drag", "Card.EndDrag"));
    EXPECT_FALSE(input().IsPointerDown());
    EXPECT_FALSE(input().IsDragging());
}

// Before a drag has begun there is nothing to close, so the receiver hears no more after its Down.
TEST_F(PointerGestureTest, CancelOfAPressIsNotAClick) {
    input().PointerDown(center);
    input().Push(PointerEventKind::Cancel, center);
    input().PointerUp(center);
    Frame();
    EXPECT_THAT(journal, ElementsAre("Card.Down"));
}

TEST_F(PointerGestureTest, MovesAndReleasesWithoutAPressAreIgnored) {
    input().PointerMove(center + Vec3(50, 0));
    input().PointerUp(center);
    Frame();
    EXPECT_THAT(journal, IsEmpty());
    // The position still follows events that reach no receiver; the last one was the release at
    // the center.
    EXPECT_EQ(input().PointerScreenPosition(), center);
}

TEST_F(PointerGestureTest, APressOnEmptySpaceReachesNobodyAndTheNextTapWorks) {
    // With no receiver under the press, the gesture stays without one, even when it moves onto the
    // card and ends there.
    Drag({50, 50, 0}, center);  // starts off the card and ends on it
    EXPECT_THAT(journal, IsEmpty());
    Tap(center);
    EXPECT_EQ(journal, kClick);
}

TEST_F(PointerGestureTest, ASecondPressWithoutReleaseEndsTheFirstGestureUnclicked) {
    SceneNode* other = MakeRoot("Other");
    AddReceiver(other, "Other", {3, 0, 0}, {2, 2, 0});
    const Vec3 otherPixel = WorldPixel({3, 0, 0});
    input().PointerDown(center);
    input().PointerMove(center + Vec3(30, 0));
    // A new press treats the unfinished gesture like a cancel: the card gets EndDrag and no Click
    // before the other receiver gets its Down.
    input().PointerDown(otherPixel);  // the release of the first press was lost
    input().PointerUp(otherPixel);
    Frame();
    EXPECT_THAT(journal, ElementsAre("Card.Down", "Card.BeginDrag", "Card.Drag", "Card.EndDrag", "Other.Down",
                                     "Other.Click"));
}

// ---- a throwing handler

class ThrowingHandlerTest : public PointerGestureTest, public ::testing::WithParamInterface<const char*> {};

// Run once per handler, with that handler throwing on each call. The journal must match an
// undisturbed drag: an exception costs a log entry, not the rest of the gesture.
TEST_P(ThrowingHandlerTest, IsLoggedAsAnErrorAndTheGestureGoesOn) {
    const std::string thrower = GetParam();
    card->react = [thrower](const std::string& handler) {
        if (handler == thrower) throw std::runtime_error("broken " + handler);
    };
    Log::Capture log;
    Drag(center, center + Vec3(40, 0), 2);
    EXPECT_THAT(journal, ElementsAre("Card.Down", "Card.BeginDrag", "Card.Drag", "Card.Drag", "Card.EndDrag",
                                     "Card.Click"));
    // The drag is made in two moves, so Drag throws twice while each of the other handlers is
    // called once.
    const int expectedErrors = thrower == "Drag" ? 2 : 1;
    EXPECT_EQ(log.Count(LogLevel::Error), expectedErrors);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "broken " + thrower));
    ASSERT_FALSE(log.Entries().empty());
    EXPECT_NE(log.Entries().front().context.find("Card"), std::string::npos);  // names the receiver

    // A plain tap afterwards shows that no state of the disturbed gesture is left behind.
    journal.clear();
    card->react = nullptr;
    Tap(center);
    EXPECT_EQ(journal, kClick);
}

INSTANTIATE_TEST_SUITE_P(Handlers, ThrowingHandlerTest,
                         ::testing::Values("Down", "BeginDrag", "Drag", "EndDrag", "Click"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// Both taps are handled in one frame, so the exception of the first Click must not leave the loop
// over the queue, or the second tap would be lost.
TEST_F(PointerGestureTest, AThrowingHandlerDoesNotStopTheEventsQueuedAfterIt) {
    card->react = [](const std::string& handler) {
        if (handler == "Click") throw std::logic_error("click failed");
    };
    Log::Capture log;
    input().PointerDown(center);
    input().PointerUp(center);
    input().PointerDown(center);
    input().PointerUp(center);
    Frame();
    EXPECT_THAT(journal, ElementsAre("Card.Down", "Card.Click", "Card.Down", "Card.Click"));
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

// ---- the receiver goes away mid-gesture

struct VanishCase {
    const char* name;
    const char* during;  // the handler that makes it vanish; empty: between two frames
    std::function<void(RecordingReceiver&)> vanish;
    std::vector<std::string> expected;
};

class VanishingReceiverTest : public PointerGestureTest, public ::testing::WithParamInterface<VanishCase> {};

TEST_P(VanishingReceiverTest, GetsNothingMoreAndNobodyElseInheritsTheGesture) {
    const VanishCase& c = GetParam();
    SceneNode* under = MakeRoot("Under");
    under->SetAsFirstSibling();  // below the card
    // Four units wide, it covers pixels 300 to 700, so it lies under each point of the gesture, up
    // to 580. If the target were looked up again after the card vanished, Under would be found and
    // show in the journal.
    AddReceiver(under, "Under", {0, 0, 0}, {4, 4, 0});
    const std::string during = c.during;
    RecordingReceiver* self = card;
    // The react hook is called for each handler and compares names to act in the chosen one only.
    // Capturing the case by reference works because gtest keeps the parameter for the length of
    // the test.
    if (!during.empty())
        card->react = [&c, during, self](const std::string& handler) {
            if (handler == during) c.vanish(*self);
        };

    input().PointerDown(center);
    input().PointerMove(center + Vec3(20, 0));
    input().PointerMove(center + Vec3(40, 0));
    Frame();
    // By now the first frame has delivered Down, BeginDrag and two Drags, for the moves to 20 and
    // 40 pixels.
    if (during.empty()) c.vanish(*card);
    input().PointerMove(center + Vec3(60, 0));
    Frame();  // a destroyed card is freed at the end of this frame
    input().PointerMove(center + Vec3(80, 0));
    input().PointerUp(center + Vec3(80, 0));
    Frame();
    EXPECT_EQ(journal, c.expected);
}

// What the card received in the first frame. Cases that act between frames expect exactly this,
// with neither EndDrag nor Click after it.
const std::vector<std::string> kBegun = {"Card.Down", "Card.BeginDrag", "Card.Drag", "Card.Drag"};

// Where a handler makes the card vanish, the expected list ends with that very handler, even if
// more events wait in the same frame: destroying it in the first Drag leaves no second one.
// Deactivating the node or disabling the component ends the gesture just as destroying does,
// though the object still exists.
INSTANTIATE_TEST_SUITE_P(
    Ways, VanishingReceiverTest,
    ::testing::Values(
        VanishCase{"NodeDestroyedInPointerDown", "Down", [](RecordingReceiver& r) { r.Node()->Destroy(); },
                   {"Card.Down"}},
        VanishCase{"NodeDestroyedInBeginDrag", "BeginDrag", [](RecordingReceiver& r) { r.Node()->Destroy(); },
                   {"Card.Down", "Card.BeginDrag"}},
        VanishCase{"ComponentDestroyedInDrag", "Drag", [](RecordingReceiver& r) { r.Destroy(); },
                   {"Card.Down", "Card.BeginDrag", "Card.Drag"}},
        VanishCase{"NodeDestroyedBetweenFrames", "", [](RecordingReceiver& r) { r.Node()->Destroy(); }, kBegun},
        VanishCase{"ParentDestroyedBetweenFrames", "", [](RecordingReceiver& r) { r.Node()->Parent()->Destroy(); },
                   kBegun},
        VanishCase{"NodeDeactivatedBetweenFrames", "", [](RecordingReceiver& r) { r.Node()->SetActive(false); },
                   kBegun},
        VanishCase{"ComponentDisabledBetweenFrames", "", [](RecordingReceiver& r) { r.SetEnabled(false); }, kBegun}),
    [](const ::testing::TestParamInfo<VanishCase>& info) { return std::string(info.param.name); });

TEST_F(PointerGestureTest, AfterItsReceiverIsGoneTheNextPressFindsWhatLiesUnder) {
    SceneNode* under = MakeRoot("Under");
    under->SetAsFirstSibling();
    AddReceiver(under, "Under", {0, 0, 0}, {4, 4, 0});
    input().PointerDown(center);
    input().PointerMove(center + Vec3(30, 0));
    Frame();
    card->Node()->Destroy();
    Frame();
    // This release belongs to the lost gesture and must reach nobody. The Tap after it is a new
    // press with a lookup of its own, which now finds Under.
    input().PointerUp(center + Vec3(30, 0));
    Tap(center);
    EXPECT_THAT(journal, ElementsAre("Card.Down", "Card.BeginDrag", "Card.Drag", "Under.Down", "Under.Click"));
}

}  // namespace
