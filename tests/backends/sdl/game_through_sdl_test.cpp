// The real game in an SDL window (offscreen, software renderer): keys and synthetic mouse
// events go through SDL's event queue and the desktop's event pump, frames are stepped at
// a fixed 1/60 s, and the window's frame is compared with the software rasteriser's.

#include <SDL.h>
#include <gtest/gtest.h>

#include "sdl_mouse_event.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backends/common/frame_loop.h"
#include "backends/sdl/sdl_desktop.h"
#include "platform/audio/audio.h"
#include "cards/card_behaviour.h"
#include "content/assets/game_art.h"
#include "content/assets/ui_pieces.h"
#include "content/game_content.h"
#include "core/contains.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/preference_store.h"
#include "platform/render/rasterizer.h"
#include "platform/scene_node.h"
#include "play/game_manager.h"
#include "play/save_game_system.h"
#include "play/saved_game.h"
#include "play/time_system.h"
#include "play/undo_system.h"
#include "sdl_test_support.h"
#include "support/game/keyboard_player.h"
#include "table/hiden_cards_manager.h"
#include "table/playing_cards_manager.h"
#include "table/result_cards_manager.h"
#include "ui/button_focus.h"
#include "ui/dialog_system.h"
#include "ui/hud_system.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

using Holder = Enums::CardPlayingEnums;
using Foundation = Enums::ResultManager;

Holder TableauPile(int k) { return static_cast<Holder>(k); }

// A move the rules allow: the top card of a tableau pile onto another pile.
struct Move {
    CardBehaviour* card = nullptr;
    int from = -1;
    int toTableau = -1;  // or -1 when a foundation takes it
};

class GameThroughSdlTest : public ::testing::Test {
protected:
    void SetUp() override { Contains::ResetRunState(); }

    // The game, started with a seed, at the end of its deal (the mode chosen with a key).
    void Start(uint64_t seed, SDL_Keycode modeKey = SDLK_1) {
        OpenAtMode(seed);
        if (HasFatalFailure()) return;
        Key(modeKey);
        ASSERT_TRUE(RunUntil([] { return GameManager::Instance()->stateGame == Enums::StateGame::Playing; }, 20));
        Settle();
    }

    // The game, started with a seed, asking for the mode with its panel at rest.
    void OpenAtMode(uint64_t seed) {
        desktop.reset();
        engine.reset();  // the last game's engine goes first: one engine runs at a time
        engine = std::make_unique<Engine>();
        engine->SetPreferences(std::make_unique<MemoryPreferenceStore>());
        engine->SetAudio(std::make_unique<SilentAudioDevice>());
        WindowOptions window;
        window.width = 1280;
        window.height = 800;
        window.hidden = true;
        window.softwareRenderer = true;
        std::string error;
        desktop = SdlDesktop::Open(*engine, window, error);
        ASSERT_NE(desktop, nullptr) << error;
        desktop->onScreenResized = [](Engine& e) { OnScreenResized(e); };
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        GameContentOptions content;
        content.seed = seed;
        content.silent = true;
        engine->Rng().Seed(seed);
        InstallGameContent(*engine, content);
        StartGame(*engine);

        ASSERT_TRUE(RunUntil([] { return WaitsForMode(); }, 20)) << "the game never asked for the mode";
        Settle();
    }

    static bool WaitsForMode() {
        const GameManager* game = GameManager::Instance();
        return game && game->stateGame == Enums::StateGame::Waiting && game->ModeGame == Enums::ModeGame::None;
    }

    // One frame as the desktop loop runs it, on a fixed frame time.
    void Frame() {
        ASSERT_TRUE(desktop->PumpEvents());
        engine->Step(kFrame);
    }
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    // Until nothing has moved for a few frames.
    void Settle() {
        int quiet = 0;
        for (int i = 0; i < 600 && quiet < 10; ++i) {
            Frame();
            quiet = engine->Tweens().ActiveCount() == 0 ? quiet + 1 : 0;
        }
    }

    void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    void Key(SDL_Keycode key, Uint16 modifiers = KMOD_NONE) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.keysym.mod = modifiers;
        Push(e);
        Frame();
    }
    void Mouse(Uint32 type, const Vec3& at) {
        Push(MouseEventAt(type, at));
        Frame();
    }
    // A finger of a touch screen, at window pixels (SDL reports fractions of the window).
    void Touch(Uint32 type, const Vec3& at) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = 1;
        e.tfinger.x = at.x / static_cast<float>(engine->ScreenWidth());
        e.tfinger.y = at.y / static_cast<float>(engine->ScreenHeight());
        Push(e);
        Frame();
    }
    void Click(const Vec3& at) {
        Mouse(SDL_MOUSEBUTTONDOWN, at);
        Mouse(SDL_MOUSEBUTTONUP, at);
        Settle();
    }
    void Drag(const Vec3& from, const Vec3& to) {
        Mouse(SDL_MOUSEBUTTONDOWN, from);
        for (int i = 1; i <= 10; ++i) Mouse(SDL_MOUSEMOTION, Vec3::Lerp(from, to, i / 10.0f));
        Mouse(SDL_MOUSEBUTTONUP, to);
        Settle();
    }
    // Where a world position is drawn, in window coordinates (the offscreen window's pixels).
    Vec3 Pixel(const Vec3& world) const { return engine->WorldCamera().WorldToScreen(world); }
    // Where a node of the HUD is drawn.
    Vec3 HudPixel(const std::string& name) const {
        SceneNode* node = engine->Find(name);
        EXPECT_NE(node, nullptr) << name;
        return node ? engine->ScreenCamera().WorldToScreen(node->Position()) : Vec3{};
    }
    static bool MenuOpen() { return HudSystem::Instance()->IsMenuSettingsOpen(); }
    static DialogInterface* OpenDialog() { return DialogSystem::Instance()->CurrentDialog.Get(); }

    static size_t TableauSize(int k) { return PlayingCardsManager::Instance()->Pile(TableauPile(k))->size(); }
    static size_t FoundationCards() {
        size_t n = 0;
        for (int k = 0; k < 4; ++k) n += ResultCardsManager::Instance()->Pile(static_cast<Foundation>(k))->size();
        return n;
    }

    // Every move of a face-up tableau top card that the rules allow.
    static std::vector<Move> Moves() {
        std::vector<Move> moves;
        PlayingCardsManager* tableau = PlayingCardsManager::Instance();
        for (int k = 0; k < 7; ++k) {
            const std::vector<CardBehaviour*>& pile = *tableau->Pile(TableauPile(k));
            if (pile.empty() || !pile.back()->IsUnlocked()) continue;
            CardBehaviour* card = pile.back();
            for (int f = 0; f < 4; ++f)
                if (card->CanPlaceOnFoundation(static_cast<Foundation>(f))) moves.push_back({card, k, -1});
            for (int t = 0; t < 7; ++t)
                if (t != k && card->CanPlaceOnTableau(TableauPile(t))) moves.push_back({card, k, t});
        }
        return moves;
    }

    // A deal with a move of the kind asked for, from the first seed that has one; the
    // move is the first such.
    Move StartWithAMove(const std::function<bool(const Move&)>& wanted = [](const Move&) { return true; }) {
        for (uint64_t seed = 1; seed <= 60; ++seed) {
            Start(seed);
            if (HasFatalFailure()) return {};
            for (const Move& m : Moves())
                if (wanted(m)) return m;
        }
        ADD_FAILURE() << "no seed from 1 to 60 deals a table with such a move";
        return {};
    }

    Log::Capture log;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<SdlDesktop> desktop;
};

TEST_F(GameThroughSdlTest, TheKeyOneChoosesEasyAndTheDealEnds) {
    Start(5);
    EXPECT_EQ(GameManager::Instance()->ModeGame, Enums::ModeGame::Easy);
    EXPECT_EQ(HidenCardsManager::Instance()->cardsUsingLock.size(), 24u);
    size_t dealt = 0;
    for (int k = 0; k < 7; ++k) dealt += TableauSize(k);
    EXPECT_EQ(dealt, 28u);
}

TEST_F(GameThroughSdlTest, TheKeyTwoChoosesHardAndTheStockTurnsThree) {
    Start(5, SDLK_2);
    EXPECT_EQ(GameManager::Instance()->ModeGame, Enums::ModeGame::Hard);
    Key(SDLK_d);
    Settle();
    EXPECT_EQ(HidenCardsManager::Instance()->cardsUsingLock.size(), 21u);
    EXPECT_EQ(HidenCardsManager::Instance()->cardUsingUnlock.size(), 3u);
}

TEST_F(GameThroughSdlTest, AClickOnTheStockAndTheSpaceKeyEachTurnOneCardAndCtrlZTakesItBack) {
    Start(5);
    HidenCardsManager* stock = HidenCardsManager::Instance();
    Click(Pixel(stock->TransformCardsHidden.Get()->Position()));
    EXPECT_EQ(stock->cardsUsingLock.size(), 23u);
    EXPECT_EQ(stock->cardUsingUnlock.size(), 1u);

    Key(SDLK_SPACE);
    Settle();
    EXPECT_EQ(stock->cardsUsingLock.size(), 22u);
    EXPECT_EQ(stock->cardUsingUnlock.size(), 2u);

    Key(SDLK_z, KMOD_LCTRL);
    Settle();
    EXPECT_EQ(stock->cardsUsingLock.size(), 23u);
    EXPECT_EQ(stock->cardUsingUnlock.size(), 1u);
}

TEST_F(GameThroughSdlTest, NAsksToRestartTheDialogHoldsOffGameKeysAndEscapeClosesIt) {
    Start(5);
    Key(SDLK_n);
    Settle();
    DialogSystem* dialogs = DialogSystem::Instance();
    ASSERT_NE(dialogs, nullptr);
    ASSERT_NE(dialogs->CurrentDialog.Get(), nullptr);
    HidenCardsManager* stock = HidenCardsManager::Instance();
    Key(SDLK_SPACE);  // under the dialog the stock does not turn
    Settle();
    EXPECT_EQ(stock->cardsUsingLock.size(), 24u);
    Key(SDLK_ESCAPE);
    Settle();
    EXPECT_EQ(dialogs->CurrentDialog.Get(), nullptr);
    EXPECT_EQ(GameManager::Instance()->stateGame, Enums::StateGame::Playing);  // the same game goes on
    Key(SDLK_SPACE);
    Settle();
    EXPECT_EQ(stock->cardsUsingLock.size(), 23u);
}

TEST_F(GameThroughSdlTest, EscapeClosesTheSettingsMenuAndThenNothingElse) {
    Start(5);
    Click(HudPixel("MenuButton"));
    ASSERT_TRUE(MenuOpen());
    ASSERT_TRUE(engine->Find("SettingsMenu")->ActiveSelf());
    Key(SDLK_ESCAPE);
    Settle();
    EXPECT_FALSE(MenuOpen());
    EXPECT_FALSE(engine->Find("SettingsMenu")->ActiveSelf()) << "slid away";
    EXPECT_EQ(OpenDialog(), nullptr);
    EXPECT_EQ(GameManager::Instance()->stateGame, Enums::StateGame::Playing);
    // Nothing is left to close: the same game goes on under a second Escape.
    Key(SDLK_ESCAPE);
    Settle();
    EXPECT_EQ(OpenDialog(), nullptr);
    EXPECT_EQ(GameManager::Instance()->stateGame, Enums::StateGame::Playing);
}

TEST_F(GameThroughSdlTest, ADialogAskedForOverTheMenuComesOnTopAndEscapeClosesIt) {
    Start(5);
    Click(HudPixel("MenuButton"));
    ASSERT_TRUE(MenuOpen());
    Key(SDLK_n);  // the restart's question
    Settle();
    ASSERT_NE(OpenDialog(), nullptr);
    EXPECT_FALSE(MenuOpen()) << "the dialog does not open over the menu";
    Key(SDLK_ESCAPE);
    Settle();
    EXPECT_EQ(OpenDialog(), nullptr);
    EXPECT_FALSE(MenuOpen());
    EXPECT_EQ(GameManager::Instance()->stateGame, Enums::StateGame::Playing);
}

TEST_F(GameThroughSdlTest, AClickOnTheTableBesideTheOpenMenuClosesItAndTouchesNoCard) {
    Start(5);
    Click(HudPixel("MenuButton"));
    ASSERT_TRUE(MenuOpen());
    HidenCardsManager* stock = HidenCardsManager::Instance();
    Click(Pixel(stock->TransformCardsHidden.Get()->Position()));
    EXPECT_FALSE(MenuOpen());
    EXPECT_EQ(stock->cardsUsingLock.size(), 24u) << "the click closed the menu and did not turn the stock";
    // The next click reaches the table.
    Click(Pixel(stock->TransformCardsHidden.Get()->Position()));
    EXPECT_EQ(stock->cardsUsingLock.size(), 23u);
}

TEST_F(GameThroughSdlTest, AClickOnACardThatCanMoveMovesIt) {
    const Move move = StartWithAMove();
    if (!move.card) return;
    const size_t before = TableauSize(move.from), onFoundations = FoundationCards();
    Click(Pixel(move.card->Node()->Position()));
    EXPECT_EQ(TableauSize(move.from), before - 1);
    const bool landed = FoundationCards() == onFoundations + 1 || !PlayingCardsManager::Instance()->IsExistsThisCard(
                                                                     move.card, TableauPile(move.from));
    EXPECT_TRUE(landed);
}

TEST_F(GameThroughSdlTest, DraggingACardOntoAPileThatTakesItMovesIt) {
    const Move move = StartWithAMove([](const Move& m) { return m.toTableau >= 0; });
    if (!move.card) return;
    const size_t from = TableauSize(move.from), to = TableauSize(move.toTableau);
    const Vec3 target = PlayingCardsManager::Instance()->GetLastPositionInHolder(TableauPile(move.toTableau));
    Drag(Pixel(move.card->Node()->Position()), Pixel(target));
    EXPECT_EQ(TableauSize(move.from), from - 1);
    EXPECT_EQ(TableauSize(move.toTableau), to + 1);
    EXPECT_TRUE(PlayingCardsManager::Instance()->IsExistsThisCard(move.card, TableauPile(move.toTableau)));
}

// The engine's keys as a desktop keyboard sends them.
SDL_Keycode SdlKey(Key key) {
    switch (key) {
        case Key::Left: return SDLK_LEFT;
        case Key::Right: return SDLK_RIGHT;
        case Key::Up: return SDLK_UP;
        case Key::Down: return SDLK_DOWN;
        case Key::Enter: return SDLK_RETURN;
        case Key::Escape: return SDLK_ESCAPE;
        case Key::M: return SDLK_m;
        case Key::H: return SDLK_h;
        default: return SDLK_UNKNOWN;
    }
}

// Seed 2 in Easy is won by following the hint; here every action is a key through SDL's
// event queue: the hint, the arrows, M, Enter.
TEST_F(GameThroughSdlTest, AWholeGameIsWonWithTheKeyboardAlone) {
    Start(2);
    if (HasFatalFailure()) return;
    KeyboardPlayer player;
    player.press = [this](::Key key) {
        ASSERT_NE(SdlKey(key), SDLK_UNKNOWN);
        Key(SdlKey(key));
    };
    player.settle = [this] { Settle(); };
    EXPECT_TRUE(player.PlayGame(1500));
    RunUntil([] { return FoundationCards() == 52; }, 6);
    EXPECT_EQ(FoundationCards(), 52u);
    EXPECT_GT(player.presses, 300);
}

TEST_F(GameThroughSdlTest, F1AndShiftSlashShowTheKeysHelpAndTabReachesItsButtons) {
    Start(5);
    if (HasFatalFailure()) return;
    DialogSystem* dialogs = DialogSystem::Instance();
    for (Uint16 modifiers : {Uint16(KMOD_NONE), Uint16(KMOD_LSHIFT)}) {
        Key(modifiers == KMOD_NONE ? SDLK_F1 : SDLK_SLASH, modifiers);
        Settle();
        ASSERT_NE(OpenDialog(), nullptr);
        EXPECT_EQ(OpenDialog(), dialogs->dialogHelp.Get());
        Key(SDLK_TAB);
        const SceneComponent* next = ButtonFocus::Instance()->Focused();
        ASSERT_NE(next, nullptr);
        EXPECT_TRUE(next->Node()->IsDescendantOf(OpenDialog()->Node()));
        Key(SDLK_TAB, KMOD_LSHIFT);
        EXPECT_NE(ButtonFocus::Instance()->Focused(), next) << "Shift+Tab goes back";
        Key(SDLK_ESCAPE);
        Settle();
        EXPECT_EQ(OpenDialog(), nullptr);
    }
    EXPECT_EQ(GameManager::Instance()->stateGame, Enums::StateGame::Playing);
}

// Pressed a little off the card's centre, as a finger takes hold of a card.
const Vec3 kGrip{9, 14, 0};

Vec3 Rounded(const Vec3& v) { return Vec3(std::round(v.x), std::round(v.y), 0); }

TEST_F(GameThroughSdlTest, AFlickInOneMovementDropsTheCardWhereThePointerLetsGo) {
    const Move move = StartWithAMove([](const Move& m) { return m.toTableau >= 0; });
    if (!move.card) return;
    const size_t from = TableauSize(move.from), to = TableauSize(move.toTableau);
    const Vec3 target = PlayingCardsManager::Instance()->GetLastPositionInHolder(TableauPile(move.toTableau));
    Mouse(SDL_MOUSEBUTTONDOWN, Pixel(move.card->Node()->Position()) + kGrip);
    Mouse(SDL_MOUSEMOTION, Pixel(target) + kGrip);  // one movement the whole way
    Mouse(SDL_MOUSEBUTTONUP, Pixel(target) + kGrip);
    Settle();
    EXPECT_EQ(TableauSize(move.from), from - 1);
    EXPECT_EQ(TableauSize(move.toTableau), to + 1);
    EXPECT_TRUE(PlayingCardsManager::Instance()->IsExistsThisCard(move.card, TableauPile(move.toTableau)));
}

TEST_F(GameThroughSdlTest, AFingerFlickOntoAPileLandsThere) {
    const Move move = StartWithAMove([](const Move& m) { return m.toTableau >= 0; });
    if (!move.card) return;
    const size_t to = TableauSize(move.toTableau);
    const Vec3 target = PlayingCardsManager::Instance()->GetLastPositionInHolder(TableauPile(move.toTableau));
    Touch(SDL_FINGERDOWN, Pixel(move.card->Node()->Position()) + kGrip);
    Touch(SDL_FINGERMOTION, Pixel(target) + kGrip);
    Touch(SDL_FINGERUP, Pixel(target) + kGrip);
    Settle();
    EXPECT_EQ(TableauSize(move.toTableau), to + 1);
    EXPECT_TRUE(PlayingCardsManager::Instance()->IsExistsThisCard(move.card, TableauPile(move.toTableau)));
}

TEST_F(GameThroughSdlTest, ASlowDragKeepsThePointWhereTheCardWasTaken) {
    const Move move = StartWithAMove();
    if (!move.card) return;
    const Vec3 press = Rounded(Pixel(move.card->Node()->Position()) + kGrip);
    const Vec3 grip = press - Pixel(move.card->Node()->Position());
    Mouse(SDL_MOUSEBUTTONDOWN, press);
    // Ten steps of ten pixels: the first stays within the drag threshold.
    for (int i = 1; i <= 10; ++i) {
        const Vec3 at = press + Vec3(6.0f * i, 8.0f * i, 0);
        Mouse(SDL_MOUSEMOTION, at);
        if (i == 1) continue;
        const Vec3 held = Pixel(move.card->Node()->Position()) + grip;
        EXPECT_NEAR(held.x, at.x, 1.0f) << "step " << i;
        EXPECT_NEAR(held.y, at.y, 1.0f) << "step " << i;
    }
    Mouse(SDL_MOUSEBUTTONUP, press + Vec3(60, 80, 0));
    Settle();
}

TEST_F(GameThroughSdlTest, ADragThatEndsNowhereLeavesTheCardWhereItWas) {
    const Move move = StartWithAMove();
    if (!move.card) return;
    const size_t from = TableauSize(move.from);
    const Vec3 home = move.card->Node()->Position();
    Drag(Pixel(home), Pixel(home) + Vec3(0, 300, 0));  // down into the empty felt
    EXPECT_EQ(TableauSize(move.from), from);
    EXPECT_LT((move.card->Node()->Position() - home).Magnitude(), 0.01f);
}

TEST_F(GameThroughSdlTest, TheWindowShowsWhatTheRasteriserDrawsForTheDealtTable) {
    Start(5);
    desktop->KeepTexturePixels(true);  // the rasteriser below draws from the same textures
    ASSERT_TRUE(desktop->DrawFrame());
    const DrawList& list = desktop->LastDrawList();
    const Image expected = Rasterize(list, engine->Textures(), engine->ScreenWidth(), engine->ScreenHeight());
    std::vector<uint8_t> pixels(static_cast<size_t>(expected.width) * expected.height * 4);
    ASSERT_EQ(SDL_RenderReadPixels(desktop->Window().Renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(),
                                   expected.width * 4),
              0)
        << SDL_GetError();
    // The two sample a little differently (SDL copies whole texels); on the whole they agree.
    // An edge off by a pixel everywhere would fail this.
    double total = 0;
    int far = 0;
    for (size_t i = 0; i < pixels.size(); i += 4) {
        int worst = 0;
        for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(pixels[i + c] - expected.pixels[i + c]));
        total += worst;
        far += worst > 48;
    }
    const double pixelsCount = static_cast<double>(pixels.size() / 4);
    EXPECT_LT(total / pixelsCount, 3.5);
    EXPECT_LT(far / pixelsCount, 0.015);
}

// SDL's software renderer copies whole texels: a panel stored as its ends and a few middle
// rows must still shade evenly from top to bottom, with no band where its lower end starts.
TEST_F(GameThroughSdlTest, TheModePanelShadesEvenlyThroughTheSoftwareRenderer) {
    OpenAtMode(1);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(desktop->DrawFrame());
    const Sprite* panel = content::ArtSprite(content::PieceSpriteName(content::Piece::ModePanel, 0));
    ASSERT_TRUE(panel->Sliced());
    // The panel on screen: every triangle that samples only its picture.
    const DrawList& list = desktop->LastDrawList();
    const auto inPicture = [panel](const DrawVertex& v) {
        return v.u >= panel->u0 && v.u <= panel->u1 && v.v >= panel->v0 && v.v <= panel->v1;
    };
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    for (const DrawCommand& cmd : list.commands) {
        if (cmd.kind != DrawCommand::Kind::Triangles || cmd.texture != panel->texture) continue;
        for (uint32_t i = cmd.firstIndex; i + 2 < cmd.firstIndex + cmd.indexCount; i += 3) {
            const DrawVertex* corner[3] = {&list.vertices[list.indices[i]], &list.vertices[list.indices[i + 1]],
                                           &list.vertices[list.indices[i + 2]]};
            if (!inPicture(*corner[0]) || !inPicture(*corner[1]) || !inPicture(*corner[2])) continue;
            for (const DrawVertex* v : corner) {
                left = std::min(left, v->x);
                right = std::max(right, v->x);
                top = std::min(top, v->y);
                bottom = std::max(bottom, v->y);
            }
        }
    }
    ASSERT_LT(left, right) << "the mode panel is not drawn";
    const int width = engine->ScreenWidth();
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * engine->ScreenHeight() * 4);
    ASSERT_EQ(SDL_RenderReadPixels(desktop->Window().Renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(),
                                   width * 4),
              0)
        << SDL_GetError();
    // Down a column inside the panel's left edge, clear of its corners, text and buttons.
    const int x = static_cast<int>(std::lround(left + (right - left) * 0.05f));
    const float h = bottom - top;
    int worst = 0, worstRow = 0;
    for (int y = static_cast<int>(top + h * 0.14f); y < static_cast<int>(bottom - h * 0.14f); ++y) {
        const uint8_t* a = &pixels[(static_cast<size_t>(y) * width + x) * 4];
        const uint8_t* b = a + static_cast<size_t>(width) * 4;
        for (int c = 0; c < 3; ++c) {
            if (std::abs(a[c] - b[c]) > worst) {
                worst = std::abs(a[c] - b[c]);
                worstRow = y;
            }
        }
    }
    EXPECT_LE(worst, 3) << "a step of " << worst << " between rows " << worstRow << " and " << worstRow + 1;
}

}  // namespace

namespace {

// The desktop's events on a clock the test moves: the frame loop that ships, over the real
// window's event pump, with repeatable time.
class FakeClockOverDesktop : public LoopHost {
public:
    explicit FakeClockOverDesktop(SdlDesktop& desktop) : desktop_(desktop) {}
    double clock = 0;
    double Now() override { return clock; }
    bool PumpEvents() override { return desktop_.PumpEvents(); }
    bool DrawFrame() override { return false; }
    void WaitForEvent(double seconds) override { clock += seconds < 0 ? 10.0 : seconds; }
    void Sleep(double seconds) override { clock += seconds; }

private:
    SdlDesktop& desktop_;
};

int ClockSeconds() {
    const TimeSystem* time = TimeSystem::Instance();
    return time->Hour * 3600 + time->Minute * 60 + time->Second;
}

}  // namespace

TEST_F(GameThroughSdlTest, TheClockStopsWhileTheWindowIsMinimisedOrHiddenAndGoesOnAfter) {
    Start(5);
    Key(SDLK_SPACE);  // a stock turn: the game is in play and kept
    Settle();
    FakeClockOverDesktop host(*desktop);
    FrameLoop loop(*engine, host, kFrame);
    auto runFor = [&](double seconds) {
        const double end = host.clock + seconds;
        while (host.clock < end) ASSERT_TRUE(loop.RunOnce());
    };
    auto pushWindowEvent = [&](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        e.window.windowID = SDL_GetWindowID(desktop->Window().Window());
        Push(e);
    };
    runFor(5.0);
    const int before = ClockSeconds();
    ASSERT_GE(before, 4);

    struct Case {
        Uint8 away, back;
    };
    for (const Case c : {Case{SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
                         Case{SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN}}) {
        const int at = ClockSeconds();
        pushWindowEvent(c.away);
        runFor(15 * 60.0);
        EXPECT_FALSE(engine->Lifecycle().Visible());
        EXPECT_EQ(ClockSeconds(), at) << "the clock counted while nobody could see the game";
        // Going away wrote the game as it stood, clock included.
        const DocumentRead read = engine->Documents().Read(SaveGameSystem::kDocumentName);
        ASSERT_EQ(read.status, DocumentRead::Status::Read);
        std::string problem;
        const std::optional<SavedGame> saved = ParseSavedGame(read.text, problem);
        ASSERT_TRUE(saved) << problem;
        EXPECT_EQ(saved->hour * 3600 + saved->minute * 60 + saved->second, at);

        pushWindowEvent(c.back);
        runFor(3.0);
        EXPECT_TRUE(engine->Lifecycle().Visible());
        EXPECT_GE(ClockSeconds(), at + 2);
        EXPECT_LE(ClockSeconds(), at + 4);
    }
}
