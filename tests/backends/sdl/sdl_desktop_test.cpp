// The desktop window as the loop's host: sizes, redraws and the keys that are the
// window's own.

#include "backends/sdl/sdl_desktop.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine.h"
#include "platform/render/texture.h"
#include "platform/scene_node.h"
#include "platform/ui/image_view.h"
#include "sdl_test_support.h"

namespace {

class SdlDesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        WindowOptions options;
        options.width = 640;
        options.height = 400;
        options.hidden = true;
        options.softwareRenderer = true;
        std::string error;
        desktop = SdlDesktop::Open(engine, options, error);
        ASSERT_NE(desktop, nullptr) << error;
        desktop->onScreenResized = [this](Engine&) { ++resizes; };
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SceneNode* felt = SceneNode::Create("felt");
        felt->AddComponent<ImageView>()->size = {40, 40, 0};
    }

    void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }
    void PushWindowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        e.window.windowID = SDL_GetWindowID(desktop->Window().Window());
        Push(e);
    }
    void PushKey(SDL_Keycode key, Uint16 modifiers = KMOD_NONE) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.keysym.mod = modifiers;
        Push(e);
    }

    Engine engine;
    std::unique_ptr<SdlDesktop> desktop;
    int resizes = 0;
};

TEST_F(SdlDesktopTest, ATallerWindowReportsItsPixelsToTheEngineAndTheContent) {
    EXPECT_EQ(engine.ScreenWidth(), 640);
    EXPECT_EQ(engine.ScreenHeight(), 400);
    SDL_SetWindowSize(desktop->Window().Window(), 400, 640);
    ASSERT_TRUE(desktop->PumpEvents());
    EXPECT_EQ(engine.ScreenWidth(), 400);
    EXPECT_EQ(engine.ScreenHeight(), 640);
    EXPECT_EQ(resizes, 1);
    PushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);  // told again, at the same size
    ASSERT_TRUE(desktop->PumpEvents());
    EXPECT_EQ(resizes, 1);
}

TEST_F(SdlDesktopTest, AnUnchangedFrameIsNotDrawnAgainUnlessTheWindowWasUncovered) {
    engine.Step(1.0f / 60);
    EXPECT_TRUE(desktop->DrawFrame());
    engine.Step(1.0f / 60);
    EXPECT_FALSE(desktop->DrawFrame());
    PushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
    ASSERT_TRUE(desktop->PumpEvents());
    EXPECT_TRUE(desktop->DrawFrame());
    EXPECT_FALSE(desktop->DrawFrame());
}

TEST_F(SdlDesktopTest, AChangedTextureRedrawsAnUnchangedList) {
    const uint32_t tex = engine.Textures().Create(Image(4, 4, Color(1, 0, 0, 1)));
    static Sprite sprite;
    sprite.texture = tex;
    SceneNode* card = SceneNode::Create("card");
    card->AddComponent<ImageView>()->SetSprite(&sprite);
    engine.Step(1.0f / 60);
    EXPECT_TRUE(desktop->DrawFrame());
    EXPECT_FALSE(desktop->DrawFrame());
    engine.Textures().Update(tex, Image(4, 4, Color(0, 1, 0, 1)));  // the art drawn again
    EXPECT_TRUE(desktop->DrawFrame());
}

TEST_F(SdlDesktopTest, CtrlQQuitsAndQAloneDoesNot) {
    PushKey(SDLK_q);  // Q alone is no command
    EXPECT_TRUE(desktop->PumpEvents());
    PushKey(SDLK_q, KMOD_LCTRL);
    EXPECT_FALSE(desktop->PumpEvents());
}

TEST_F(SdlDesktopTest, KeyRepeatsAreNotCommands) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_q;
    e.key.keysym.mod = KMOD_LCTRL;
    e.key.repeat = 1;
    Push(e);
    EXPECT_TRUE(desktop->PumpEvents());
}

}  // namespace
