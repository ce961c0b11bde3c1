// The options for easier-to-read cards and calm motion, as a player uses them: switched in
// the Options dialog, stored, and shown on the cards of the table at once.

#include <gtest/gtest.h>

#include <cmath>

#include "content/art/card_face.h"
#include "content/art/card_layout.h"
#include "content/art/card_theme.h"
#include "content/art/contrast.h"
#include "content/assets/game_art.h"
#include "content/scenes/game_session.h"
#include "core/contains.h"
#include "platform/preference_store.h"
#include "platform/render/texture.h"
#include "platform/scene_node.h"
#include "platform/ui/toggle_view.h"
#include "play/game_play.h"
#include "ui/dialog_system.h"

namespace {

using CardFaceOptionsTest = GameSessionTest;

// The colour of a face sprite's pixel at (x, y) of its own picture, from the texture the
// renderer would draw.
Color SpritePixel(GameSession& s, const Sprite* sprite, float x, float y) {
    const Texture* texture = s.engine.Textures().Find(sprite->texture);
    if (!texture || !texture->HasPixels()) return {};
    // The sprite's corner is a whole pixel of the page: rounded, so that a float product
    // just under it does not shift every pixel read by one.
    const int px = static_cast<int>(std::lround(sprite->u0 * texture->image.width)) + static_cast<int>(x);
    const int py = static_cast<int>(std::lround(sprite->v0 * texture->image.height)) + static_cast<int>(y);
    return texture->image.Get(px, py);
}

void OpenOptions(GameSession& s) {
    DialogSystem::Instance()->ShowDialogOptions();
    s.Seconds(0.5f);
}

ToggleView* Switch(GameSession& s, const char* name) {
    SceneNode* node = s.Find(name);
    return node ? node->GetComponent<ToggleView>() : nullptr;
}

TEST_F(CardFaceOptionsTest, FourColourSwitchPrintsTheDiamondsBlueAtOnceAndIsStored) {
    GameSession s;
    ASSERT_TRUE(s.StartDealtGame());
    OpenOptions(s);
    const Sprite* diamond = content::ArtSprite(content::FaceSpriteName(0, 3, 5));
    const art::CardTheme two = art::MakeTheme(0), four = art::MakeTheme(0, {true, false});
    const art::CardLayout layout = art::MakeCardLayout(diamond->pixelWidth, diamond->pixelHeight, two);
    const art::Vec2 mark = layout.suitBox.Center();
    EXPECT_LT(art::ContrastRatio(SpritePixel(s, diamond, mark.x, mark.y), two.redInk), 1.1f);

    ASSERT_NE(Switch(s, "FourColoursToggle"), nullptr);
    EXPECT_FALSE(Switch(s, "FourColoursToggle")->IsOn());
    s.TapNamed("FourColoursToggle");
    EXPECT_EQ(s.engine.Preferences().GetInt("FourColourSuits"), 1);
    EXPECT_TRUE(content::AppliedArtSizes(s.engine).faces.fourColourSuits) << "redrawn with the tap, not later";
    EXPECT_LT(art::ContrastRatio(SpritePixel(s, diamond, mark.x, mark.y), four.diamondInk), 1.1f);

    s.TapNamed("FourColoursToggle");
    EXPECT_EQ(s.engine.Preferences().GetInt("FourColourSuits"), 0);
    EXPECT_LT(art::ContrastRatio(SpritePixel(s, diamond, mark.x, mark.y), two.redInk), 1.1f);
}

TEST_F(CardFaceOptionsTest, LargeIndexSwitchRedrawsTheCornersOfTheThemeInUseAndTheOtherOnceChosen) {
    GameSession s;
    ASSERT_TRUE(s.StartDealtGame());
    OpenOptions(s);
    // How far the sprite's corner is from the same face drawn directly in a look.
    auto distanceTo = [&s](int theme, bool large) {
        const Sprite* king = content::ArtSprite(content::FaceSpriteName(theme, 4, 13));
        const art::CardTheme look = art::MakeTheme(theme, {false, large});
        const Image face = art::DrawCardFace(4, 13, king->pixelWidth, king->pixelHeight, look);
        float d = 0;
        for (int y = 0; y < face.height / 3; ++y)
            for (int x = 0; x < face.width / 3; ++x) {
                const Color a = SpritePixel(s, king, static_cast<float>(x), static_cast<float>(y)), b = face.Get(x, y);
                d += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
            }
        return d;
    };
    EXPECT_LT(distanceTo(0, false), distanceTo(0, true) * 0.1f);
    s.TapNamed("LargeIndicesToggle");
    EXPECT_LT(distanceTo(0, true), distanceTo(0, false) * 0.1f);
    EXPECT_EQ(s.engine.Preferences().GetInt("LargeIndices"), 1);
    // The other theme's faces are drawn, with the large corners, when it is chosen.
    GamePlay::Instance()->ChangeStyleCards(Enums::Themes::Candy);
    s.Frames(1);
    content::WaitForArtDrawn(s.engine);
    s.Frames(1);
    ASSERT_EQ(content::AppliedArtSizes(s.engine).theme, 1);
    EXPECT_LT(distanceTo(1, true), distanceTo(1, false) * 0.1f);
}

TEST_F(CardFaceOptionsTest, ReducedMotionSwitchSetsTheEngineAndIsStored) {
    GameSession s;
    ASSERT_TRUE(s.StartDealtGame());
    OpenOptions(s);
    EXPECT_FALSE(s.engine.ReducedMotion());
    s.TapNamed("ReducedMotionToggle");
    EXPECT_TRUE(s.engine.ReducedMotion());
    EXPECT_EQ(s.engine.Preferences().GetInt("ReducedMotion"), 1);
    s.TapNamed("ReducedMotionToggle");
    EXPECT_FALSE(s.engine.ReducedMotion());
    EXPECT_EQ(s.engine.Preferences().GetInt("ReducedMotion"), 0);
}

// What a run finds stored: the three switches on exactly for the int 1.
struct StoredCase {
    const char* name;
    int32_t value;
    bool asString;
    bool on;
};
const StoredCase kStored[] = {
    {"one", 1, false, true}, {"zero", 0, false, false}, {"two", 2, false, false}, {"text", 1, true, false}};

TEST_F(CardFaceOptionsTest, AStartReadsTheStoredSwitchesAndOddValuesAsOff) {
    for (const StoredCase& c : kStored) {
        SessionOptions options;
        options.prepare = [&c](Engine& engine) {
            for (const char* key : {"FourColourSuits", "LargeIndices", "ReducedMotion"}) {
                if (c.asString)
                    engine.Preferences().SetString(key, std::to_string(c.value));
                else
                    engine.Preferences().SetInt(key, c.value);
            }
        };
        GameSession s(options);
        ASSERT_TRUE(s.StartDealtGame()) << c.name;
        EXPECT_EQ(s.engine.ReducedMotion(), c.on) << c.name;
        EXPECT_EQ(content::AppliedArtSizes(s.engine).faces.fourColourSuits, c.on) << c.name;
        EXPECT_EQ(content::AppliedArtSizes(s.engine).faces.largeIndices, c.on) << c.name;
        OpenOptions(s);
        for (const char* name : {"FourColoursToggle", "LargeIndicesToggle", "ReducedMotionToggle"})
            EXPECT_EQ(Switch(s, name)->IsOn(), c.on) << c.name << ": " << name;
    }
}

}  // namespace
