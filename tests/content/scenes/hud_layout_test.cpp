// The HUD in the real scene: buttons in the bottom band and the texts in the top band on
// every screen, kept at the edges when the screen changes, and dialogs that fit.

#include <gtest/gtest.h>

#include <string>

#include "content/assets/ui_pieces.h"
#include "content/game_content.h"
#include "content/scenes/camera_fit.h"
#include "content/scenes/game_session.h"
#include "content/scenes/screen_metrics.h"
#include "platform/camera.h"
#include "platform/scene_node.h"
#include "platform/ui/button_view.h"
#include "platform/ui/image_view.h"
#include "platform/ui/text_view.h"
#include "play/game_play.h"
#include "ui/dialog_system.h"
#include "ui/mutil_resolution.h"
#include "ui/touch_event_system.h"

namespace {

using HudLayoutTest = GameSessionTest;

const char* const kButtons[] = {"MenuButton",    "ThemesButton", "OptionsButton",
                                "RestartButton", "HintButton",   "UndoButton"};

// Edges in screen pixels with y growing downwards, so top is the smaller number.
struct PixelRect {
    float left, top, right, bottom;
};

// Turns a node's centre and its size in units of the screen camera into pixels, half the size to
// each side. At 2.25 pixels to the unit, a button 56 wide reaches 63 pixels left and right of its
// centre. The node's own scale is not counted.
PixelRect RectOf(Engine& engine, const SceneNode* node, const Vec3& sizePoints) {
    const Camera& c = engine.ScreenCamera();
    const Vec3 centre = c.WorldToScreen(node->Position());
    const float ppu = c.PixelsPerUnit();
    return {centre.x - sizePoints.x * ppu / 2, centre.y - sizePoints.y * ppu / 2, centre.x + sizePoints.x * ppu / 2,
            centre.y + sizePoints.y * ppu / 2};
}

// Takes the table's area as the divider: the buttons must lie below its bottom edge and the texts
// above its top edge, with half a pixel allowed for rounding. The session must have its HUD up
// already, and a missing node ends the whole check, not just its own turn of the loop.
void ExpectHudInBands(GameSession& s, const std::string& screen) {
    const int w = s.engine.ScreenWidth(), h = s.engine.ScreenHeight();
    const content::PixelBand area = content::TableArea(w, h);
    const float ppu = s.engine.ScreenCamera().PixelsPerUnit();
    for (const char* name : kButtons) {
        SceneNode* node = s.Find(name);
        ASSERT_NE(node, nullptr) << name;
        auto* button = node->GetComponent<ButtonView>();
        ASSERT_NE(button, nullptr) << name;
        // Measured before the scaling to pixels, so the least size asks the same of every screen.
        EXPECT_GE(button->size.x, 56.0f) << name;
        EXPECT_GE(button->size.y, 56.0f) << name;
        const PixelRect r = RectOf(s.engine, node, button->size);
        EXPECT_GE(r.left, 0.0f) << screen << " " << name;
        EXPECT_LE(r.right, static_cast<float>(w)) << screen << " " << name;
        EXPECT_GE(r.top, area.bottom - 0.5f) << screen << " " << name << " reaches into the table";
        EXPECT_LE(r.bottom, static_cast<float>(h)) << screen << " " << name;
    }
    // The text's box is not measured: its height is taken as the font size, and sideways it is the
    // centre alone that must be on the screen.
    for (const char* name : {"Score", "Moves", "Time"}) {
        SceneNode* node = s.Find(name);
        ASSERT_NE(node, nullptr) << name;
        auto* text = node->GetComponent<TextView>();
        const Vec3 centre = s.engine.ScreenCamera().WorldToScreen(node->Position());
        EXPECT_GE(centre.y - text->fontSize * ppu / 2, 0.0f) << screen << " " << name;
        EXPECT_LE(centre.y + text->fontSize * ppu / 2, area.top + 0.5f) << screen << " " << name;
        EXPECT_GE(centre.x, 0.0f);
        EXPECT_LE(centre.x, static_cast<float>(w));
    }
}

TEST_F(HudLayoutTest, ButtonsAndTextsStayInTheirBandsOnEveryScreen) {
    // Landscape, portrait, very tall, very wide, and a square that favours neither layout.
    const std::pair<int, int> screens[] = {{1280, 800}, {720, 1280}, {1080, 2340}, {2560, 1080}, {1000, 1000}};
    for (auto [w, h] : screens) {
        GameSession s({.width = w, .height = h});
        ASSERT_TRUE(s.ReachWaiting());
        ExpectHudInBands(s, std::to_string(w) + "x" + std::to_string(h));
    }
}

TEST_F(HudLayoutTest, NewScreenSizeReanchorsTheHudAndSwitchesTheLayoutByItself) {
    GameSession s;
    ASSERT_TRUE(s.StartDealtGame());
    ASSERT_TRUE(GamePlay::Instance()->LandscapeLeftTransform->ActiveSelf());
    s.backend.SetScreenSize(720, 1280);  // no resize call: the game notices by itself
    // Frames for the game to notice the new size and start moving the cards; Settle then waits
    // until they have landed.
    s.Frames(3);
    s.Settle();
    EXPECT_TRUE(GamePlay::Instance()->PortraitLeftTransform->ActiveSelf());
    EXPECT_FALSE(GamePlay::Instance()->LandscapeLeftTransform->ActiveSelf());
    EXPECT_TRUE(MutilResolution::Instance()->IsPortrait);
    // The expected frame comes from the same FrameTable the scene can use, so this checks that the
    // camera was given the new framing, not that the formula is right.
    const content::WorldFrame frame = content::FrameTable(720, 1280, content::DealtDepth());
    EXPECT_NEAR(s.engine.WorldCamera().halfHeight, frame.halfHeight, 1e-4f);
    EXPECT_NEAR(s.engine.WorldCamera().center.y, frame.center.y, 1e-4f);
    ExpectHudInBands(s, "turned to 720x1280");
}

TEST_F(HudLayoutTest, ResizeCallFramesTheTableAtOnce) {
    GameSession s;
    ASSERT_TRUE(s.ReachWaiting());
    s.engine.SetScreenSize(1920, 1080);
    // No frame is run between this call and the checks, so a framing put off to the next update
    // would fail.
    OnScreenResized(s.engine);
    const content::WorldFrame frame = content::FrameTable(1920, 1080, content::DealtDepth());
    EXPECT_NEAR(s.engine.WorldCamera().halfHeight, frame.halfHeight, 1e-4f);
    // Worked out: 1080 / 480 gives 2.25 pixels to the unit, and 540 / 2.25 a half height of 240.
    EXPECT_NEAR(s.engine.ScreenCamera().halfHeight, 1080 / 2.0f / (1080 / 480.0f), 1e-3f);
}

TEST_F(HudLayoutTest, EveryDialogFitsTheSmallestScreen) {
    GameSession s({.width = 480, .height = 800});
    ASSERT_TRUE(s.StartDealtGame());
    const float hw = s.engine.ScreenCamera().HalfWidth(), hh = s.engine.ScreenCamera().halfHeight;
    TouchEventSystem* touch = TouchEventSystem::Instance();
    // The three dialogs are asked for one after another and none is closed, so a single session
    // measures them all.
    touch->TouchRestartGame();
    touch->TouchDialogOptions();
    touch->DoShowDialogThemes();
    s.Seconds(0.5f);
    DialogSystem* dialogs = DialogSystem::Instance();
    for (SceneNode* dialog :
         {dialogs->dialogYesNo->Node(), dialogs->dialogOptions->Node(), dialogs->dialogThemes->Node()}) {
        SceneNode* panel = dialog->FindDescendant("Content_Default")->FindChild("Panel");
        const Vec3 size = panel->GetComponent<ImageView>()->size;
        // Half the panel against half the view: this compares sizes and does not look at where the
        // panel lies.
        EXPECT_LE(size.x / 2, hw) << dialog->name;
        EXPECT_LE(size.y / 2, hh) << dialog->name;
    }
}

}  // namespace
