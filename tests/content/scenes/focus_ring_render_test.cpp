// The keyboard's focus ring as drawn by the headless rasteriser, in both themes and both
// orientations: it rings the focused card in its light colour over a dark edge, and while a
// card is held it moves to where the card would land.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <tuple>

#include "cards/card_behaviour.h"
#include "content/assets/palette.h"
#include "content/scenes/game_session.h"
#include "content/scenes/table_geometry.h"
#include "platform/camera.h"
#include "platform/preference_store.h"
#include "platform/render/image.h"
#include "platform/scene_node.h"
#include "ui/table_focus.h"

namespace {

class FocusRingRender : public ::testing::TestWithParam<std::tuple<bool, int>> {
protected:
    Log::Capture log;
};

void Press(GameSession& s, Key key) {
    KeyPress p;
    p.key = key;
    s.engine.Keys().Press(p);
    s.Frames(1);
}

// The colour halfway through the ring's light band, left of a card centred at `centre`.
Color RingColour(const Image& image, const Camera& camera, const Vec3& centre) {
    // The band's middle lies 0.08 card widths outside the card's edge (see DrawFocusRing).
    const Vec3 world = centre - Vec3(content::kCardWidth * (0.5f + 0.08f), 0, 0);
    const Vec3 p = camera.WorldToScreen(world);
    return image.Get(static_cast<int>(p.x), static_cast<int>(p.y));
}

float Distance(const Color& a, const Color& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

TEST_P(FocusRingRender, TheRingIsDrawnAroundTheFocusedCardInEveryThemeAndOrientation) {
    const auto [portrait, theme] = GetParam();
    GameSession s({.width = portrait ? 800 : 1280,
                   .height = portrait ? 1280 : 800,
                   .seed = 3,
                   .prepare = [theme](Engine& e) { e.Preferences().SetString("Style", theme == 1 ? "Candy" : "Default"); }});
    ASSERT_TRUE(s.StartDealtGame());
    TableFocus* focus = TableFocus::Instance();
    focus->FocusOn({TableFocus::PlaceKind::Tableau, 3});
    const Vec3 card = focus->RingPosition();
    const Image without = s.backend.Render();
    Press(s, Key::Down);  // the first arrow shows the ring where the focus is
    ASSERT_TRUE(focus->IsShown());
    s.Frames(1);
    const Image with = s.backend.Render();
    const Camera& camera = s.engine.WorldCamera();
    const Color ring = RingColour(with, camera, card);
    const Color gold = Color::FromHex(content::kFocusLightRgb);
    EXPECT_LT(Distance(ring, gold), 0.25f) << ring.r << " " << ring.g << " " << ring.b;
    EXPECT_GT(Distance(RingColour(without, camera, card), gold), 0.4f) << "the table there is not already gold";
    if (const char* dir = std::getenv("QUORVANE_SHOTS"))
        with.WritePng(std::string(dir) + "/focus-" + (portrait ? "portrait" : "landscape") + "-" +
                      std::to_string(theme) + ".png");

    // Held, the card hovers over the pile it would go to, and the ring shows that place.
    Press(s, Key::M);
    ASSERT_TRUE(focus->IsHolding());
    s.Frames(1);
    const Image held = s.backend.Render();
    if (const char* dir = std::getenv("QUORVANE_SHOTS"))
        held.WritePng(std::string(dir) + "/held-" + (portrait ? "portrait" : "landscape") + "-" +
                      std::to_string(theme) + ".png");
    const Color target = RingColour(held, camera, focus->RingPosition());
    EXPECT_GT(Distance(target, RingColour(without, camera, focus->RingPosition())), 0.4f);
    Press(s, Key::Escape);
}

INSTANTIATE_TEST_SUITE_P(ThemesAndOrientations, FocusRingRender,
                         ::testing::Combine(::testing::Bool(), ::testing::Values(0, 1)));

}  // namespace
