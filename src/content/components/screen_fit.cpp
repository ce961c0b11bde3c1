#include "content/components/screen_fit.h"

#include <algorithm>

#include "content/assets/game_art.h"
#include "content/components/theme_look.h"
#include "content/scenes/camera_fit.h"
#include "content/scenes/table_geometry.h"
#include "core/contains.h"
#include "core/enums.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "play/game_manager.h"
#include "table/helper.h"
#include "table/playing_cards_manager.h"

namespace content {

namespace {
// Depths closer than this are the same framing.
constexpr float kSameDepth = 0.01f;

// From the first move on; before it the table is being laid (dealt or resumed).
bool GameUnderWay() {
    const GameManager* game = GameManager::Instance();
    if (!game) return false;
    const Enums::StateGame state = game->stateGame;
    return state == Enums::StateGame::Playing || state == Enums::StateGame::Pause ||
           state == Enums::StateGame::GameOver;
}
}  // namespace

float TableauDepthNow() {
    float deepest = DealtDepth();
    // A card belongs to its new pile from the start of its flight, so a landing pile
    // counts at once; a dragged run still counts in the pile it was taken from.
    if (const PlayingCardsManager* tableau = PlayingCardsManager::Instance())
        for (Enums::CardPlayingEnums pile : kTableauPiles)
            if (const std::vector<CardBehaviour*>* cards = tableau->Pile(pile))
                deepest = std::max(deepest, Helper::UnlockedFanLength(*cards, Contains::DistanceSortUnlockedCards,
                                                                      Contains::DistanceSortLockedCards));
    return std::min(deepest, LongestRunDepth());
}

void FitScreen(Engine& engine) {
    FitCameras(engine, TableauDepthNow());
    RefreshArtForScreen(engine);
}

void ScreenFit::OnEnable() {
    RegisterSystem::OnEnable();
    OnUpdate();
}

void ScreenFit::OnUpdate() {
    Engine& engine = GetEngine();
    if (engine.ScreenWidth() != seenWidth_ || engine.ScreenHeight() != seenHeight_) {
        seenWidth_ = engine.ScreenWidth();
        seenHeight_ = engine.ScreenHeight();
        // A new size is framed at once for the table as it stands; a glide under way ends.
        StopRoutine(glide_);
        glide_ = {};
        framed_ = TableauDepthNow();
        FitScreen(engine);
    } else if (followsTableau) {
        FollowTableau(engine);
    }
    if (const int theme = ThemeLook::CurrentTheme(); theme != seenTheme_) {
        // The table shows the other theme's pictures of its cards until these are drawn.
        RefreshArtForScreen(engine);
        seenTheme_ = theme;
    }
    PollArt(engine);
    if (ArtWorkPending(engine) && !engine.Routines().IsRunning(artWait_)) artWait_ = StartRoutine(WaitForArt());
}

TimedRoutine ScreenFit::WaitForArt() {
    while (ArtWorkPending(GetEngine())) co_await WaitFrame();
}

void ScreenFit::FollowTableau(Engine& engine) {
    const float wanted = TableauDepthNow();
    const float aimed = glide_ ? glideTarget_ : framed_;
    const bool grows = wanted > aimed + kSameDepth;
    const bool shrinks = wanted < aimed - kShrinkSlack;
    if (!grows && !shrinks) return;
    // Between moves only: a pressed pointer may be about to drag what lies under it.
    if (engine.Input().IsPointerDown()) return;
    StopRoutine(glide_);
    glide_ = {};
    glideTarget_ = wanted;
    if (!GameUnderWay()) {
        // A table laid before play (a game resumed from the last run) is framed at once.
        framed_ = wanted;
        FitCameras(engine, wanted);
        return;
    }
    const Camera& view = engine.WorldCamera();
    const WorldFrame target = FrameTable(engine.ScreenWidth(), engine.ScreenHeight(), wanted);
    if (view.center == target.center && view.halfHeight == target.halfHeight) {
        // The screen has room for it already: nothing on it moves.
        framed_ = wanted;
        return;
    }
    glide_ = StartRoutine(Glide(view.center, view.halfHeight, wanted));
    // Its first step runs at once and may already have ended it.
    if (!engine.Routines().IsRunning(glide_)) glide_ = {};
}

TimedRoutine ScreenFit::Glide(Vec3 fromCenter, float fromHalfHeight, float toDepth) {
    float t = 0;
    while (true) {
        Engine& engine = GetEngine();
        // Held while the pointer is down, so a card in the hand stays under it.
        if (!engine.Input().IsPointerDown()) {
            t = std::min(1.0f, t + engine.Time().deltaTime / kGlideSeconds);
            const float eased = 1.0f - (1.0f - t) * (1.0f - t);  // ease-out, as the tweens
            // The edges of the view move in straight lines between the two views.
            const WorldFrame to = FrameTable(engine.ScreenWidth(), engine.ScreenHeight(), toDepth);
            Camera& view = engine.WorldCamera();
            view.center = t < 1.0f ? Vec3::Lerp(fromCenter, to.center, eased) : to.center;
            view.halfHeight = t < 1.0f ? fromHalfHeight + (to.halfHeight - fromHalfHeight) * eased : to.halfHeight;
        }
        if (t >= 1.0f) break;
        co_await WaitFrame();
    }
    framed_ = toDepth;
    glide_ = {};
}

}  // namespace content
