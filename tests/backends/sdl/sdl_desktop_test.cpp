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

TEST_F(SdlDesktopTest, FullScreenThatTheWindowSystemDidNotCarryOutKeepsTheLayoutOfTheRealWindow) {
    // As under an X server without a window manager: SDL takes the window to be full
    // screen, the display keeps it at its size.
    desktop->Window().SetDisplayedSizeSource([](int& w, int& h) {
        w = 640;
        h = 400;
        return true;
    });
    SDL_ShowWindow(desktop->Window().Window());  // SDL changes the mode of shown windows only
    ASSERT_TRUE(desktop->PumpEvents());
    PushKey(SDLK_F11);
    ASSERT_TRUE(desktop->PumpEvents());
    int sdlWidth = 0, sdlHeight = 0;
    SDL_GetWindowSize(desktop->Window().Window(), &sdlWidth, &sdlHeight);
    ASSERT_TRUE(sdlWidth != 640 || sdlHeight != 400) << "SDL did not take the window to full screen";
    EXPECT_EQ(engine.ScreenWidth(), 640);
    EXPECT_EQ(engine.ScreenHeight(), 400);
    EXPECT_EQ(resizes, 0);

    // Once the window system does make it bigger, the layout follows.
    desktop->Window().SetDisplayedSizeSource([&](int& w, int& h) {
        w = sdlWidth;
        h = sdlHeight;
        return true;
    });
    PushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
    ASSERT_TRUE(desktop->PumpEvents());
    EXPECT_EQ(engine.ScreenWidth(), sdlWidth);
    EXPECT_EQ(engine.ScreenHeight(), sdlHeight);
    EXPECT_EQ(resizes, 1);

    // And back: after the second F11 the layout is for whatever size the window has then.
    desktop->Window().SetDisplayedSizeSource([](int& w, int& h) {
        w = 500;
        h = 300;
        return true;
    });
    PushKey(SDLK_F11);
    ASSERT_TRUE(desktop->PumpEvents());
    EXPECT_EQ(engine.ScreenWidth(), 500);
    EXPECT_EQ(engine.ScreenHeight(), 300);
}

TEST(EffectiveSizes, TheDisplayedSizeWinsWhereItIsSmaller) {
    struct Case {
        int sdlW, sdlH, outW, outH;
        bool displayed;
        int dispW, dispH;
        WindowSizes want;
    };
    const Case cases[] = {
        {1920, 1080, 1920, 1080, true, 390, 844, {390, 844, 390, 844}},      // full screen refused
        {1920, 1080, 1920, 1080, true, 1920, 1080, {1920, 1080, 1920, 1080}},  // carried out
        {1280, 800, 2560, 1600, true, 640, 400, {640, 400, 1280, 800}},      // high density: pixels at SDL's ratio
        {1280, 800, 1280, 800, false, 0, 0, {1280, 800, 1280, 800}},          // no report
        {1280, 800, 1280, 800, true, 1600, 1000, {1280, 800, 1280, 800}},     // bigger: SDL's surface is all there is
        {1280, 800, 1280, 800, true, 0, 0, {1280, 800, 1280, 800}},           // a report of nothing is ignored
    };
    for (const Case& c : cases) {
        const WindowSizes got = EffectiveSizes(c.sdlW, c.sdlH, c.outW, c.outH, c.displayed, c.dispW, c.dispH);
        EXPECT_EQ(got, c.want) << c.sdlW << "x" << c.sdlH << " shown as " << c.dispW << "x" << c.dispH << ": "
                               << got.windowWidth << "x" << got.windowHeight << ", " << got.pixelWidth << "x"
                               << got.pixelHeight;
    }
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
