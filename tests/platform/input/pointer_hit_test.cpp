// Which receiver a press reaches: the top-most in draw order, the screen's UI before the
// table, and nothing that is inactive, disabled, faded out or on its way to destruction.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/input/pointer_test_scene.h"
#include "platform/ui/fade_group.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The pixel (500, 500) is the origin of both spaces; the pixel (750, 250) is world
// (2.5, 2.5) and screen-space (250, 250).
constexpr Vec3 kMiddle{500, 500, 0};
// Pixel y runs against world y: (750 - 500) / 100 gives x 2.5 and (500 - 250) / 100 gives y 2.5.
// The screen camera divides by 1 instead, which gives 250 for both.
constexpr Vec3 kUpperRight{750, 250, 0};

// The scene is a function of the fixture because the case table exists before any fixture does.
// pixel stands last so that a case may leave it out and press in the middle.
struct TopCase {
    const char* name;
    std::function<void(PointerSceneTest&)> build;
    std::string expected;  // label of the receiver the press reaches
    Vec3 pixel = kMiddle;
};

// WithParamInterface rather than TestWithParam, since PointerSceneTest already brings the
// ::testing::Test base and a second one would clash.
class TopMostReceiverTest : public PointerSceneTest, public ::testing::WithParamInterface<TopCase> {};

// Asks twice: once through the bare lookup, then through a whole gesture, whose journal would also
// show a call that went to a second receiver.
TEST_P(TopMostReceiverTest, TheTopMostReceiverUnderThePointerTakesTheWholeGesture) {
    const TopCase& c = GetParam();
    c.build(*this);
    SceneComponent* found = input().ReceiverAt(c.pixel);
    // Stops the test here, as the next line reads through the pointer.
    ASSERT_NE(found, nullptr);
    // The cast holds because the scenes here are built from RecordingReceiver components alone.
    EXPECT_EQ(static_cast<RecordingReceiver*>(found)->label, c.expected);
    // One step of 30 pixels passes the threshold of 10, so the single move yields both BeginDrag
    // and Drag. A Button 40 wide reaches only 20 pixels from its centre, so the release lies
    // outside it, yet Button.Click is expected: the gesture stays with the receiver that was
    // pressed.
    Drag(c.pixel, c.pixel + Vec3(30, 0), 1);
    EXPECT_THAT(journal, ElementsAre(c.expected + ".Down", c.expected + ".BeginDrag", c.expected + ".Drag",
                                     c.expected + ".EndDrag", c.expected + ".Click"));
}

// In world space this is 200 x 200 pixels, reaching just under 1 unit from the centre because
// HitTest compares strictly. On a screen root the same size covers only 2 x 2 pixels.
const Vec3 kBig{2, 2, 0};

// Each build function runs inside its own test, on a new engine, so scenes don't see each other's
// roots. The case name becomes part of the test name and must therefore be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Scenes, TopMostReceiverTest,
    ::testing::Values(
        TopCase{"LaterSiblingIsOnTop",
                [](PointerSceneTest& t) {
                    SceneNode* root = t.MakeRoot("Table");
                    t.AddReceiver(root, "A", {}, kBig);
                    t.AddReceiver(root, "B", {}, kBig);
                },
                "B"},
        TopCase{"ChildIsAboveItsParentsOwnComponent",
                [](PointerSceneTest& t) {
                    SceneNode* root = t.MakeRoot("Table");
                    // This component sits on the root itself, while AddReceiver below makes a new
                    // node. Both are centred on the origin, so only their places in the tree
                    // differ.
                    t.AddReceiverOn(root, "Parent", kBig);
                    t.AddReceiver(root, "Child", {}, kBig);
                },
                "Child"},
        TopCase{"LaterComponentOfANodeIsOnTop",
                [](PointerSceneTest& t) {
                    // Both receivers share this node and so the same hit box; only the order in
                    // which the components were added tells them apart.
                    SceneNode* node = SceneNode::Create("Card", t.MakeRoot("Table"));
                    t.AddReceiverOn(node, "First", kBig);
                    t.AddReceiverOn(node, "Second", kBig);
                },
                "Second"},
        TopCase{"LaterRootIsOnTop",
                [](PointerSceneTest& t) {
                    t.AddReceiver(t.MakeRoot("Back"), "A", {}, kBig);
                    t.AddReceiver(t.MakeRoot("Front"), "B", {}, kBig);
                },
                "B"},
        TopCase{"LaterSiblingIsAboveTheDeepChildOfAnEarlierOne",
                [](PointerSceneTest& t) {
                    SceneNode* root = t.MakeRoot("Table");
                    // Two levels deeper than Shallow, to show that depth alone does not lift a
                    // receiver above a later branch.
                    SceneNode* deep = SceneNode::Create("Inner", SceneNode::Create("Outer", root));
                    t.AddReceiver(deep, "Deep", {}, kBig);
                    t.AddReceiver(root, "Shallow", {}, kBig);
                },
                "Shallow"},
        TopCase{"DeepChildOfALaterSiblingIsOnTop",
                [](PointerSceneTest& t) {
                    SceneNode* root = t.MakeRoot("Table");
                    t.AddReceiver(root, "Shallow", {}, kBig);
                    SceneNode* deep = SceneNode::Create("Inner", SceneNode::Create("Outer", root));
                    t.AddReceiver(deep, "Deep", {}, kBig);
                },
                "Deep"},
        TopCase{"ReceiverBesideThePointerIsSkipped",
                [](PointerSceneTest& t) {
                    SceneNode* root = t.MakeRoot("Table");
                    t.AddReceiver(root, "Under", {}, kBig);
                    // Covers x from 2 to 4, so the pointer at x 0 misses it although it is last in
                    // draw order.
                    t.AddReceiver(root, "Beside", {3, 0, 0}, kBig);
                },
                "Under"},
        TopCase{"NonBlockingReceiverLetsThePointerThrough",
                [](PointerSceneTest& t) {
                    SceneNode* root = t.MakeRoot("Table");
                    t.AddReceiver(root, "Under", {}, kBig);
                    // Glass is on top and its HitTest succeeds; only BlocksPointer returning false
                    // makes the search go on to Under.
                    t.AddReceiver(root, "Glass", {}, kBig)->blocks = false;
                },
                "Under"},
        TopCase{"ScreenReceiverBeatsALaterWorldRoot",
                [](PointerSceneTest& t) {
                    // The screen root is made first, so root order alone would favour the Card.
                    t.AddReceiver(t.MakeRoot("Hud", RenderSpace::Screen), "Button", {}, {40, 40, 0});
                    t.AddReceiver(t.MakeRoot("Table"), "Card", {}, kBig);
                },
                "Button"},
        TopCase{"ScreenReceiverIsFoundThroughTheScreenCamera",
                [](PointerSceneTest& t) {
                    t.AddReceiver(t.MakeRoot("Table"), "Card", {2.5f, 2.5f, 0}, kBig);
                    // At world (2.5, 2.5) this would miss the pixel; at screen (250, 250) it hits.
                    SceneNode* hud = t.MakeRoot("Hud", RenderSpace::Screen);
                    // Spans 1.5 to 3.5 in screen space, far from the pointer at 250; it would be
                    // hit only if the world camera were used for it.
                    t.AddReceiver(hud, "Decoy", {2.5f, 2.5f, 0}, kBig);
                    t.AddReceiver(hud, "Button", {250, 250, 0}, {40, 40, 0});
                    // Puts the screen root before the table, so that Button wins by its render
                    // space and not by root order.
                    hud->SetAsFirstSibling();
                },
                "Button", kUpperRight},
        TopCase{"WorldReceiverIsFoundThroughTheWorldCamera",
                [](PointerSceneTest& t) {
                    SceneNode* table = t.MakeRoot("Table");
                    t.AddReceiver(table, "Card", {2.5f, 2.5f, 0}, kBig);
                    // The reverse trap: it spans 230 to 270 in world units and would be hit only
                    // through the screen camera.
                    t.AddReceiver(table, "Decoy", {250, 250, 0}, {40, 40, 0});
                },
                "Card", kUpperRight},
        TopCase{"ScreenReceiverAwayFromThePointerDoesNotShadowTheTable",
                [](PointerSceneTest& t) {
                    t.AddReceiver(t.MakeRoot("Table"), "Card", {}, kBig);
                    // Covers 230 to 270 in screen space while the pointer is at 0, so the search
                    // has to fall through to the world roots.
                    t.AddReceiver(t.MakeRoot("Hud", RenderSpace::Screen), "Button", {250, 250, 0}, {40, 40, 0});
                },
                "Card"},
        TopCase{"NonBlockingScreenReceiverLetsThePointerReachTheTable",
                [](PointerSceneTest& t) {
                    t.AddReceiver(t.MakeRoot("Table"), "Card", {}, kBig);
                    // Reaches 200 pixels each way from the middle, so the pointer is over it and
                    // only its blocks flag lets the press through.
                    t.AddReceiver(t.MakeRoot("Hud", RenderSpace::Screen), "Panel", {}, {400, 400, 0})->blocks =
                        false;
                },
                "Card"}),
    [](const ::testing::TestParamInfo<TopCase>& info) { return std::string(info.param.name); });

// ---- receivers that are not there for the pointer

struct HiddenCase {
    const char* name;
    // Applied to the front receiver (on a node "Front" under a holder "Holder").
    std::function<void(RecordingReceiver& front)> change;
    // True marks the cases where the change must not hide the receiver.
    bool frontHit;
};

class HiddenReceiverTest : public PointerSceneTest, public ::testing::WithParamInterface<HiddenCase> {};

// Back and Front have the same place and size, and Front's root comes later, so Front wins unless
// the change hides it. Expecting Back otherwise shows that a hidden receiver does not swallow the
// press either.
TEST_P(HiddenReceiverTest, ThePressGoesToWhatLiesUnderAHiddenReceiver) {
    const HiddenCase& c = GetParam();
    AddReceiver(MakeRoot("Back"), "Back", {}, kBig);
    SceneNode* holder = SceneNode::Create("Holder", MakeRoot("FrontRoot"));
    RecordingReceiver* front = AddReceiver(holder, "Front", {}, kBig);
    c.change(*front);
    // No frame runs between the change and the press, so the change has to count at once, even
    // where destruction is still pending.
    Tap(kMiddle);
    const std::string expected = c.frontHit ? "Front" : "Back";
    EXPECT_THAT(journal, ElementsAre(expected + ".Down", expected + ".Click"));
}

// Returns the group so that a case can go on to disable it.
FadeGroup* AddFade(SceneNode* node, float alpha) {
    auto* group = node->AddComponent<FadeGroup>();
    group->SetAlpha(alpha);
    return group;
}

INSTANTIATE_TEST_SUITE_P(
    Ways, HiddenReceiverTest,
    ::testing::Values(
        HiddenCase{"NothingChanged", [](RecordingReceiver&) {}, true},
        HiddenCase{"NodeInactive", [](RecordingReceiver& f) { f.Node()->SetActive(false); }, false},
        HiddenCase{"ParentInactive", [](RecordingReceiver& f) { f.Node()->Parent()->SetActive(false); }, false},
        HiddenCase{"ComponentDisabled", [](RecordingReceiver& f) { f.SetEnabled(false); }, false},
        HiddenCase{"NodeAwaitingDestruction", [](RecordingReceiver& f) { f.Node()->Destroy(); }, false},
        HiddenCase{"ComponentAwaitingDestruction", [](RecordingReceiver& f) { f.Destroy(); }, false},
        HiddenCase{"TransparentOnItsNode", [](RecordingReceiver& f) { AddFade(f.Node(), 0); }, false},
        HiddenCase{"TransparentParent", [](RecordingReceiver& f) { AddFade(f.Node()->Parent(), 0.005f); }, false},
        HiddenCase{"NestedFadesMultiplyBelowTheLimit",
                   [](RecordingReceiver& f) {
                       // 0.1 * 0.05 = 0.005 falls below 0.01 although neither group does so by
                       // itself.
                       AddFade(f.Node()->Parent(), 0.1f);
                       AddFade(f.Node(), 0.05f);
                   },
                   false},
        HiddenCase{"FadedToExactlyTheLimit", [](RecordingReceiver& f) { AddFade(f.Node(), 0.01f); }, true},
        HiddenCase{"HalfFaded", [](RecordingReceiver& f) { AddFade(f.Node()->Parent(), 0.5f); }, true},
        HiddenCase{"TransparentGroupDisabled",
                   [](RecordingReceiver& f) { AddFade(f.Node(), 0)->SetEnabled(false); }, true},
        HiddenCase{"TransparentSiblingDoesNotHideIt",
                   [](RecordingReceiver& f) { AddFade(SceneNode::Create("Sibling", f.Node()->Parent()), 0); },
                   true}),
    [](const ::testing::TestParamInfo<HiddenCase>& info) { return std::string(info.param.name); });

TEST_F(PointerSceneTest, NoReceiverUnderThePointerFindsNothing) {
    // Covers 2 to 4 on both axes, so the middle of the screen is empty.
    AddReceiver(MakeRoot("Table"), "Card", {3, 3, 0}, kBig);
    EXPECT_EQ(input().ReceiverAt(kMiddle), nullptr);
    Tap(kMiddle);
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(PointerSceneTest, AReceiverFollowsItsNodeWhenTheNodeMoves) {
    RecordingReceiver* card = AddReceiver(MakeRoot("Table"), "Card", {}, kBig);
    card->Node()->SetPosition({3, 0, 0});
    // The card now spans x 2 to 4; a hit here would mean that its old place was still in use.
    Tap(kMiddle);
    EXPECT_THAT(journal, IsEmpty());
    // World x 3 is the pixel (800, 500), from 500 + 3 * 100.
    Tap(WorldPixel({3, 0, 0}));
    EXPECT_THAT(journal, ElementsAre("Card.Down", "Card.Click"));
}

}  // namespace
