// A frame drawn again only where it changed must be the frame a whole redraw gives. The
// real game runs in an SDL window (offscreen, software renderer), played by the soak and
// through its menu, dialogs, banners, hint and card flights; after every frame the window
// draws, its pixels are compared, one by one, with the same draw list drawn whole by a
// second renderer of its own.

#include <SDL.h>
#include <gtest/gtest.h>

#include "sdl_mouse_event.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backends/sdl/frame_renderer.h"
#include "backends/sdl/sdl_desktop.h"
#include "platform/audio/audio.h"
#include "content/game_content.h"
#include "core/contains.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/preference_store.h"
#include "platform/render/image.h"
#include "platform/scene_node.h"
#include "play/game_manager.h"
#include "support/game/game_driver.h"
#include "support/game/soak.h"
#include "ui/dialog_system.h"
#include "ui/hud_system.h"
#include "ui/touch_event_system.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Asks for one fixed byte order, red, green, blue, alpha, whatever format the target has, so that
// the results of two renderers can be compared byte by byte. Rows are packed without padding, and
// the null rectangle means the whole target.
std::vector<uint8_t> ReadPixels(SDL_Renderer* renderer, int width, int height) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    EXPECT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), width * 4), 0)
        << SDL_GetError();
    return pixels;
}

// What the screen showed in the frames compared, so the test can tell it saw each case.
struct Seen {
    int frames = 0;
    int regionFrames = 0;
    int keptStart = 0;  // region frames drawn over the kept picture of the list's still start
    // Drawn frames in which each thing was showing; one frame may count towards several of them.
    int menu = 0, dialog = 0, banner = 0, ghost = 0, flight = 0;
};

// Runs the game in a hidden window beside a second software renderer that draws into a surface of
// its own. A test calls Start() first, then drives frames by Frame() and its helpers or through
// the soak. Each drawn frame passes through DrawAndCompare(), which keeps the first mismatch in
// firstDifference for ExpectNoDifference() to report at the end.
class RegionRedrawTest : public ::testing::Test {
protected:
    // Called by each test rather than from SetUp(), since seed and size vary. A failed ASSERT
    // leaves only this function, so later members may still be null.
    void Start(uint64_t seed, int width, int height) {
        Contains::ResetRunState();
        engine = std::make_unique<Engine>();
        engine->SetPreferences(std::make_unique<MemoryPreferenceStore>());
        engine->SetAudio(std::make_unique<SilentAudioDevice>());
        WindowOptions window;
        window.width = width;
        window.height = height;
        window.hidden = true;
        window.softwareRenderer = true;
        std::string error;
        desktop = SdlDesktop::Open(*engine, window, error);
        ASSERT_NE(desktop, nullptr) << error;
        desktop->onScreenResized = [](Engine& e) { OnScreenResized(e); };
        desktop->KeepTexturePixels(true);  // the reference renderer uploads them too
        // Events queued by opening the window would otherwise reach the first Frame().
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);

        // The surface takes the window's pixel format so that both renderers store colours with
        // the same precision; the comparison allows no tolerance at all.
        const Uint32 format = SDL_GetWindowPixelFormat(desktop->Window().Window());
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format);
        ASSERT_NE(surface, nullptr) << SDL_GetError();
        referenceSdl = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(referenceSdl, nullptr) << SDL_GetError();
        reference = std::make_unique<SdlFrameRenderer>(referenceSdl);

        GameContentOptions content;
        content.seed = seed;
        content.silent = true;
        // Both the engine's generator and the content get the seed before the game starts, so the
        // same test plays the same way again.
        engine->Rng().Seed(seed);
        InstallGameContent(*engine, content);
        StartGame(*engine);
    }

    void TearDown() override {
        // The order matters: the frame renderer uses referenceSdl, which in turn draws into the
        // surface, and the desktop was opened on the engine. The checks for null cover a Start()
        // that stopped early.
        reference.reset();
        if (referenceSdl) SDL_DestroyRenderer(referenceSdl);
        if (surface) SDL_FreeSurface(surface);
        desktop.reset();
        engine.reset();
    }

    // Draws the frame as the desktop does and, when it drew, compares it with a whole
    // redraw. Stops comparing after the first difference, which it describes.
    void DrawAndCompare() {
        // DrawFrame() stands first in the condition so that the window goes on drawing after a
        // difference was found; only the comparing stops.
        if (!desktop->DrawFrame() || !firstDifference.empty()) return;
        const bool region = desktop->Renderer().LastWasRegion();
        ++seen.frames;
        Note();
        if (!region) return;  // a whole frame is its own reference
        ++seen.regionFrames;
        // Adds 1 when the flag is true and 0 otherwise; Note() counts in the same way.
        seen.keptStart += desktop->Renderer().LastUsedKeptStart();
        const PixelRect& drawn = desktop->Renderer().LastRegion();
        const DrawList& list = desktop->LastDrawList();
        ASSERT_TRUE(reference->Draw(list, engine->Textures()));
        const int w = surface->w, h = surface->h;
        const std::vector<uint8_t> got = ReadPixels(desktop->Window().Renderer(), w, h);
        const std::vector<uint8_t> want = ReadPixels(referenceSdl, w, h);
        // The box starts inside out, so the first differing pixel sets all four sides. A single
        // one at (5, 7) gives x 5..5 and y 7..7.
        int x0 = w, y0 = h, x1 = -1, y1 = -1, count = 0, largest = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const size_t i = (static_cast<size_t>(y) * w + x) * 4;
                int d = 0;
                // A pixel's difference is the largest of its red, green and blue differences;
                // alpha is left out. The bytes widen to int before the subtraction, so a negative
                // result is no problem for abs().
                for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(got[i + c] - want[i + c]));
                if (d == 0) continue;
                largest = std::max(largest, d);
                ++count;
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
        if (count == 0) return;
        firstDifference = std::to_string(count) + " pixels differ in frame " + std::to_string(seen.frames) +
                          ", within x " + std::to_string(x0) + ".." + std::to_string(x1) + ", y " +
                          std::to_string(y0) + ".." + std::to_string(y1) + ", by up to " + std::to_string(largest) +
                          " (after: " + lastAction + "; drawn again: " + std::to_string(drawn.x) + "," +
                          std::to_string(drawn.y) + " " + std::to_string(drawn.width) + "x" +
                          std::to_string(drawn.height) + ")";
        // Runs at most once in a test, because firstDifference is no longer empty afterwards.
        if (const char* dir = std::getenv("QUORVANE_REGION_DIFF_DIR")) Save(dir, got, want);
    }

    // Keeps both pictures of the first difference, for a look (QUORVANE_REGION_DIFF_DIR).
    void Save(const std::string& dir, const std::vector<uint8_t>& got, const std::vector<uint8_t>& want) const {
        // The pairs hold pointers, so neither picture is copied just to loop over them.
        for (auto [pixels, name] : {std::pair{&got, "/region.png"}, std::pair{&want, "/whole.png"}}) {
            Image image(surface->w, surface->h);
            std::copy(pixels->begin(), pixels->end(), image.pixels.begin());
            image.WritePng(dir + name);
        }
    }

    // Called for whole frames as well as region frames, so these counts tell what was on screen,
    // not how it was drawn. A system or node that doesn't exist yet counts as not showing.
    void Note() {
        const DialogSystem* dialogs = DialogSystem::Instance();
        seen.dialog += dialogs && dialogs->CurrentDialog.Get() != nullptr;
        const SceneNode* menu = engine->Find("SettingsMenu");
        seen.menu += menu && menu->ActiveInHierarchy();
        const SceneNode* banner = engine->Find("Banner");
        seen.banner += banner && banner->ActiveInHierarchy();
        const SceneNode* ghost = engine->Find("HintGhost");
        seen.ghost += ghost && ghost->ActiveInHierarchy();
        seen.flight += !GameDriver::NothingFlies();
    }

    // ---- the real input path: SDL events through the desktop's pump
    void Frame() {
        // Input is pumped before the step, so an event pushed beforehand takes effect in the very
        // frame that is then drawn and compared.
        ASSERT_TRUE(desktop->PumpEvents());
        engine->Step(kFrame);
        DrawAndCompare();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    void Key(SDL_Keycode key, const std::string& what) {
        // Set before the frame runs, so that a difference in that frame is reported against this
        // key.
        lastAction = what;
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        Push(e);
        Frame();
    }
    void ClickNode(const std::string& name) {
        SceneNode* node = engine->Find(name);
        ASSERT_NE(node, nullptr) << name;
        // Screen nodes and world nodes are seen by different cameras, and the wrong one would put
        // the click somewhere else.
        const Camera& camera = node->Space() == RenderSpace::Screen ? engine->ScreenCamera() : engine->WorldCamera();
        // Worked out once, so the release lands exactly where the press did even if the node moves
        // in between, and the pair cannot turn into a drag.
        const Vec3 at = camera.WorldToScreen(node->Position());
        lastAction = "click " + name;
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            Push(MouseEventAt(type, at));
            Frame();
        }
    }
    // Seconds are game time: 20 of them allow about 1200 frames, however long those take to run.
    // The condition is tested before each frame, so no frame runs if it already holds, and once
    // more at the end, so success in the last frame counts.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame) && !done(); ++i) Frame();
        return done();
    }

    void ExpectNoDifference() { EXPECT_TRUE(firstDifference.empty()) << firstDifference; }

    Log::Capture log;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<SdlDesktop> desktop;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* referenceSdl = nullptr;
    std::unique_ptr<SdlFrameRenderer> reference;
    Seen seen;
    std::string firstDifference;
    std::string lastAction = "start";
};

TEST_F(RegionRedrawTest, SwitchingSoundAndMusicInTheSettingsMenuRedrawsTheSwitches) {
    Start(5, 1280, 800);
    ASSERT_TRUE(RunUntil([] { return GameDriver::IsWaitingForMode(); }, 20));
    Key(SDLK_1, "Easy");
    ASSERT_TRUE(RunUntil([] { return GameDriver::IsPlaying() && GameDriver::NothingFlies(); }, 20));
    Frames(30);
    ClickNode("MenuButton");
    Frames(40);
    // The sound and music switches each come up twice, so both are clicked again after their first
    // change has been drawn.
    for (const char* name : {"SoundSwitch", "MusicSwitch", "SoundSwitch", "HandSwitch", "MusicSwitch"}) {
        ClickNode(name);
        // Forty frames, two thirds of a second, let the change play out under comparison before
        // the next click.
        Frames(40);
    }
    ExpectNoDifference();
    EXPECT_GT(seen.menu, 0);
    // Without a region frame nothing would have been compared, and the test would pass without
    // proving anything.
    EXPECT_GT(seen.regionFrames, 0);
}

TEST_F(RegionRedrawTest, DialogsBannersTheGhostCardAndFlightsRedrawLikeAWholeFrame) {
    Start(7, 960, 600);
    ASSERT_TRUE(RunUntil([] { return GameDriver::IsWaitingForMode(); }, 20));
    Frames(30);  // the mode panel at rest
    Key(SDLK_2, "Hard");
    ASSERT_TRUE(RunUntil([] { return GameDriver::IsPlaying() && GameDriver::NothingFlies(); }, 20));
    Key(SDLK_SPACE, "stock");
    Frames(30);
    Key(SDLK_h, "hint");
    Frames(200);  // the ghost card glides, hides and glides again
    Key(SDLK_n, "restart dialog");
    Frames(60);
    Key(SDLK_ESCAPE, "close the dialog");
    Frames(60);
    ClickNode("OptionsButton");
    Frames(60);
    Key(SDLK_ESCAPE, "close the options");
    Frames(60);
    lastAction = "win banner";
    // Shows the banner directly, without a game having to be won first.
    HudSystem::Instance()->EnableWin();
    Frames(300);
    ExpectNoDifference();
    EXPECT_GT(seen.dialog, 0);
    EXPECT_GT(seen.ghost, 0);
    EXPECT_GT(seen.banner, 0);
    EXPECT_GT(seen.flight, 0);
    // Asks for more than a few frames on the kept start of the list, so that this path is
    // exercised at length.
    EXPECT_GT(seen.keptStart, 30);
}

TEST_F(RegionRedrawTest, EveryFrameOfASoakRedrawsLikeAWholeFrame) {
    Start(11, 800, 500);
    ASSERT_TRUE(RunUntil([] { return GameDriver::IsWaitingForMode(); }, 20));
    SoakOptions options;
    options.rotations = false;  // the window's size is the screen's here
    options.dialogs = true;
    options.menus = true;
    options.actionsPerGame = 120;
    Soak soak(*engine, 31, options);
    // The soak steps the engine itself, so the drawing hangs on this hook instead of Frame(). It
    // captures the soak by reference to read its trail.
    soak.afterEachFrame = [this, &soak] {
        lastAction = soak.Trail().empty() ? "the mode" : soak.Trail().back();
        DrawAndCompare();
    };
    for (int game = 0; game < 2 && firstDifference.empty(); ++game) {
        const std::vector<std::string> problems = soak.PlayOneGame();
        // front() is evaluated only when the check fails, that is, when there is at least one
        // problem.
        EXPECT_TRUE(problems.empty()) << problems.front();
        // The loop's own condition would come too late, after a restart whose frames are no longer
        // compared.
        if (!firstDifference.empty()) break;
        TouchEventSystem* touch = TouchEventSystem::Instance();
        ASSERT_NE(touch, nullptr);
        touch->DoRestartGame();
        // The next game begins from the mode choice, as the first one did, and the frames until
        // then are compared too.
        ASSERT_TRUE(RunUntil([] { return GameDriver::IsWaitingForMode(); }, 10));
    }
    ExpectNoDifference();
    // These floors make sure that the soak really passed through region redraws, flights, hints
    // and menus, and did not merely find no difference.
    EXPECT_GT(seen.regionFrames, 100);
    EXPECT_GT(seen.flight, 0);
    EXPECT_GT(seen.ghost, 0);
    EXPECT_GT(seen.menu, 0);
    EXPECT_GT(seen.keptStart, 0);
}

}  // namespace
