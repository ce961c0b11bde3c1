// ToggleView: flipping by tap, notifying on real changes only, and showing its state.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/input/pointer_test_scene.h"
#include "platform/log.h"
#include "platform/ui/toggle_view.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// A sound switch in the screen's UI, 60 x 30 pixels around the middle, with an on and an
// off picture as children.
class ToggleTest : public PointerSceneTest {
public:
    // The pictures are children of the toggle's node, and the recording listener is added first,
    // so it comes before listeners that a test adds later.
    ToggleTest() {
        SceneNode* node = SceneNode::Create("Sound", MakeRoot("Hud", RenderSpace::Screen));
        onPicture = SceneNode::Create("On", node);
        offPicture = SceneNode::Create("Off", node);
        toggle = node->AddComponent<ToggleView>();
        toggle->size = {60, 30, 0};
        toggle->onGraphic = onPicture;
        toggle->offGraphic = offPicture;
        toggle->AddListener([this](bool on) { heard.push_back(on); });
    }
    void TapToggle() { Tap({500, 500, 0}); }

    ToggleView* toggle = nullptr;
    SceneNode* onPicture = nullptr;
    SceneNode* offPicture = nullptr;
    // The states the listener was told, oldest first; silent changes leave no entry.
    std::vector<bool> heard;
};

TEST_F(ToggleTest, EachTapFlipsItAndTellsTheListenersTheNewState) {
    TapToggle();
    EXPECT_TRUE(toggle->IsOn());
    TapToggle();
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_THAT(heard, ElementsAre(true, false));
}

TEST_F(ToggleTest, SetIsOnNotifiesOnlyWhenTheStateChanges) {
    // A new toggle starts off, so this first call is already a repeat.
    toggle->SetIsOn(false);  // already off
    EXPECT_THAT(heard, IsEmpty());
    toggle->SetIsOn(true);
    toggle->SetIsOn(true);
    toggle->SetIsOn(false);
    EXPECT_THAT(heard, ElementsAre(true, false));
}

// The silent setter differs from SetIsOn only in leaving out the listeners. It still stores the
// state, which is why the later SetIsOn(true) finds nothing to change.
TEST_F(ToggleTest, SetIsOnWithoutNotifyChangesTheStateAndPicturesSilently) {
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_TRUE(onPicture->ActiveSelf());
    EXPECT_FALSE(offPicture->ActiveSelf());
    EXPECT_THAT(heard, IsEmpty());
    toggle->SetIsOn(true);  // no change from the silent state either
    EXPECT_THAT(heard, IsEmpty());
}

TEST_F(ToggleTest, ThePicturesFollowTheState) {
    // Begins with true because the toggle starts off; that way each of the three rounds is a real
    // change.
    for (bool on : {true, false, true}) {
        toggle->SetIsOn(on);
        EXPECT_EQ(onPicture->ActiveSelf(), on);
        EXPECT_EQ(offPicture->ActiveSelf(), !on);
    }
}

TEST_F(PointerSceneTest, AToggleShowsItsStateWhenItIsEnabled) {
    SceneNode* node = SceneNode::Create("Music", MakeRoot("Hud", RenderSpace::Screen));
    // Switched off before the component is added, so that the toggle is first enabled by the
    // SetActive(true) further down, after the pictures have been set wrong.
    node->SetActive(false);
    SceneNode* on = SceneNode::Create("On", node);
    SceneNode* off = SceneNode::Create("Off", node);
    auto* toggle = node->AddComponent<ToggleView>();
    toggle->onGraphic = on;
    toggle->offGraphic = off;
    toggle->SetIsOnWithoutNotify(true);
    on->SetActive(false);  // pictures left in the wrong state by the scene
    off->SetActive(true);
    node->SetActive(true);
    EXPECT_TRUE(on->ActiveSelf());
    EXPECT_FALSE(off->ActiveSelf());
}

TEST_F(ToggleTest, ANonInteractableToggleIgnoresTapsButNotTheGame) {
    // Only the pointer is blocked. SetIsOn still works from code and notifies as usual, unlike a
    // button, whose Press obeys the flag.
    toggle->interactable = false;
    TapToggle();
    EXPECT_FALSE(toggle->IsOn());
    toggle->SetIsOn(true);
    EXPECT_THAT(heard, ElementsAre(true));
}

TEST_F(ToggleTest, DraggingOffTheToggleDoesNotFlipIt) {
    input().PointerDown({500, 500, 0});
    // The toggle reaches from row 485 to 515, so the release at row 600 is well off it.
    input().PointerMove({500, 600, 0});
    input().PointerUp({500, 600, 0});
    Frame();
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_THAT(heard, IsEmpty());
}

TEST_F(ToggleTest, AThrowingListenerIsLoggedAndTheOthersStillHear) {
    // Sits between the recording listener and the one added next. Each call needs its own guard:
    // with one around the whole loop, the last listener would hear nothing.
    toggle->AddListener([](bool) { throw std::runtime_error("listener failed"); });
    std::vector<bool> last;
    toggle->AddListener([&last](bool on) { last.push_back(on); });
    Log::Capture log;
    TapToggle();
    EXPECT_THAT(heard, ElementsAre(true));
    EXPECT_THAT(last, ElementsAre(true));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "listener failed"));
}

TEST_F(ToggleTest, AListenerAddedDuringANotificationHearsFromTheNextChange) {
    std::vector<bool> late;
    toggle->AddListener([this, &late](bool) {
        // With the fixture's listener and this one the count is 2, so the first notification adds
        // a third and later ones add none. The list grows while it is being walked, and the
        // newcomer must wait: it misses true and hears only false.
        if (toggle->ListenerCount() < 3) toggle->AddListener([&late](bool on) { late.push_back(on); });
    });
    toggle->SetIsOn(true);
    EXPECT_THAT(late, IsEmpty());
    toggle->SetIsOn(false);
    EXPECT_THAT(late, ElementsAre(false));
    EXPECT_THAT(heard, ElementsAre(true, false));
}

}  // namespace
