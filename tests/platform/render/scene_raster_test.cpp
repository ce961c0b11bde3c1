// Whole frames: the scene built into a draw list and rasterised, checked at known pixels.
// World (0, 0) is pixel (50, 50); a unit is 10 pixels.

#include <gtest/gtest.h>

#include "platform/ui/blur_effect.h"
#include "platform/ui/fade_group.h"
#include "render_fixture.h"

namespace {

using SceneRaster = RenderFixture;

const Color kRed(1, 0, 0), kBlue(0, 0, 1), kGreen(0, 1, 0);

TEST_F(SceneRaster, LaterSiblingCoversAnEarlierOne) {
    SceneNode* pile = SceneNode::Create("pile");
    // This card covers pixels 40 to 60 across and the next one 50 to 70, so they overlap between
    // 50 and 70 less the part only the second reaches: pixel 45 sees one card, 55 both and 65 the
    // second.
    ImageView* below = Rect("below", pile, {0, 0}, {2, 2}, kRed);
    Rect("above", pile, {1, 0}, {2, 2}, kBlue);
    Image frame = Frame();
    EXPECT_TRUE(PixelIs(frame, 45, 50, kRed));   // only the first card
    EXPECT_TRUE(PixelIs(frame, 55, 50, kBlue));  // both: the later one shows
    EXPECT_TRUE(PixelIs(frame, 65, 50, kBlue));

    // The order among siblings decides what is on top, and the next Frame call builds the scene
    // again with the new order.
    below->Node()->SetAsLastSibling();
    frame = Frame();
    EXPECT_TRUE(PixelIs(frame, 55, 50, kRed));
}

TEST_F(SceneRaster, ChildrenDrawAboveTheirNodeAndComponentsInOrder) {
    ImageView* base = Rect("card", nullptr, {}, {4, 4}, kRed);
    // Both components sit on one node and share its position, so the later one is drawn over the
    // earlier. Green covers pixels 40 to 60 across and 30 to 70 down; the badge covers 45 to 55
    // both ways, which leaves (45, 40) green.
    ImageView* second = base->Node()->AddComponent<ImageView>();
    second->size = {2, 4};
    second->color = kGreen;
    Rect("badge", base->Node(), {}, {1, 1}, kBlue);
    const Image frame = Frame();
    EXPECT_TRUE(PixelIs(frame, 35, 50, kRed));
    EXPECT_TRUE(PixelIs(frame, 45, 40, kGreen));
    EXPECT_TRUE(PixelIs(frame, 50, 50, kBlue));
}

TEST_F(SceneRaster, InactiveSubtreeIsNotDrawn) {
    SceneNode* dialog = SceneNode::Create("dialog");
    SceneNode* panel = SceneNode::Create("panel", dialog);
    Rect("button", panel, {}, {2, 2}, kRed);
    Rect("visible", nullptr, {3, 0}, {2, 2}, kGreen);
    // The button's own flag is not touched: an inactive ancestor two levels up is enough to hide
    // it. The second half repeats this with the panel in between.
    dialog->SetActive(false);
    Image frame = Frame();
    EXPECT_TRUE(PixelIs(frame, 50, 50, Color::Black()));
    EXPECT_TRUE(PixelIs(frame, 80, 50, kGreen));
    dialog->SetActive(true);
    panel->SetActive(false);
    frame = Frame();
    EXPECT_TRUE(PixelIs(frame, 50, 50, Color::Black()));
    panel->SetActive(true);
    frame = Frame();
    EXPECT_TRUE(PixelIs(frame, 50, 50, kRed));
}

TEST_F(SceneRaster, FadeGroupHalvesTheDrawnAlphaOfItsSubtree) {
    SceneNode* dialog = SceneNode::Create("dialog");
    // The button-like panel below hangs under a further node, so the alpha has to pass down
    // through a level that has no FadeGroup itself.
    dialog->AddComponent<FadeGroup>()->SetAlpha(0.5f);
    Rect("panel", SceneNode::Create("frame", dialog), {}, {2, 2}, Color::White());
    Rect("table card", nullptr, {3, 0}, {2, 2}, Color::White());
    const Image frame = Frame();
    EXPECT_TRUE(PixelIs(frame, 50, 50, Color(0.5f, 0.5f, 0.5f, 1)));  // half white over black
    EXPECT_TRUE(PixelIs(frame, 80, 50, Color::White()));
}

TEST_F(SceneRaster, HalfFillColoursOnlyTheLeftHalf) {
    ImageView* bar = Rect("bar", nullptr, {}, {4, 2}, kRed);
    // The bar spans pixels 30 to 70 and keeps its left edge, so the filled part is 30 to 50.
    // Shrinking about the centre would give 40 to 60 and leave pixel 31 black.
    bar->fillAmount = 0.5f;
    const Image frame = Frame();
    EXPECT_TRUE(PixelIs(frame, 31, 50, kRed));
    EXPECT_TRUE(PixelIs(frame, 49, 50, kRed));
    EXPECT_TRUE(PixelIs(frame, 51, 50, Color::Black()));
    EXPECT_TRUE(PixelIs(frame, 68, 50, Color::Black()));
}

TEST_F(SceneRaster, HalfFillShowsTheLeftHalfOfTheSprite) {
    // A sprite red on the left and blue on the right: half filled, no blue at all.
    Image art(2, 1);
    art.Set(0, 0, kRed);
    art.Set(1, 0, kBlue);
    // Created without smoothing, since blending would mix blue into the red close to pixel 49.
    Sprite sprite{"bar", engine.Textures().Create(art, false), 0, 0, 1, 1, 2, 1};
    ImageView* bar = Rect("bar", nullptr, {}, {4, 2}, Color::White());
    bar->SetSprite(&sprite);
    bar->fillAmount = 0.5f;
    const Image frame = Frame();
    // The fill must cut the sprite off, not squeeze it: the whole sprite pressed into pixels 30 to
    // 50 would turn blue from 40 on.
    for (int x = 31; x < 50; ++x) ASSERT_TRUE(PixelIs(frame, x, 50, kRed)) << x;
    EXPECT_TRUE(PixelIs(frame, 55, 50, Color::Black()));
}

TEST_F(SceneRaster, ScreenRootDrawsAboveWorldRootsWhateverTheirOrder) {
    SceneNode* hud = SceneNode::Create("hud");  // created first
    // Set on the root alone; the banner below it is placed in screen units, which are pixels here,
    // and covers 40 to 60. The card spans 30 to 70, so pixel 35 still shows it.
    hud->renderSpace = RenderSpace::Screen;
    Rect("banner", hud, {50, 50}, {20, 20}, kBlue);
    Rect("card", nullptr, {}, {4, 4}, kRed);
    const Image frame = Frame();
    EXPECT_TRUE(PixelIs(frame, 50, 50, kBlue));
    EXPECT_TRUE(PixelIs(frame, 35, 50, kRed));
}

TEST_F(SceneRaster, BlurEffectSoftensTheHardEdgeDrawnBeforeIt) {
    // Centred at -2.5 and 5 units wide, it fills pixels 0 to 50 and puts the hard edge between
    // pixels 49 and 50.
    Rect("white half", nullptr, {-2.5f, 0}, {5, 10}, Color::White());
    SceneNode* dialog = SceneNode::Create("dialog");
    BlurEffect* blur = dialog->AddComponent<BlurEffect>();
    // The effect does nothing until it is enabled, so this first frame has to show the edge
    // untouched.
    Image frame = Frame();
    EXPECT_TRUE(PixelIs(frame, 49, 50, Color::White()));
    EXPECT_TRUE(PixelIs(frame, 50, 50, Color::Black()));

    blur->SetBlurEnabled(true);
    frame = Frame();
    EXPECT_LT(frame.Get(49, 50).r, 0.95f);
    EXPECT_GT(frame.Get(50, 50).r, 0.05f);
    EXPECT_TRUE(PixelIs(frame, 10, 50, Color::White()));
}

}  // namespace
