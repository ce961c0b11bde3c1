/*
 * Plays confetti over the screen for kSeconds, then deactivates its own node. Build creates the
 * pieces once; each OnEnable recolours them and starts a tween that calls Place with the elapsed
 * seconds, which hands over to PlaceStill under reduced motion. Skip replaces that tween with a
 * short fade, and both tweens finish in End. Positions are computed from the elapsed time and each
 * piece's stored values, not from the previous frame, so a change of screen size is picked up in
 * the next step.
 */
#include "content/components/win_celebration.h"

#include <algorithm>
#include <cmath>

#include "content/components/theme_look.h"
#include "core/contains.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/random.h"
#include "platform/scene_node.h"
#include "platform/tween.h"
#include "platform/ui/image_view.h"
#include "services/sound_systems.h"

namespace content {

namespace {
// The same shower every time: it is a flourish, not a game event.
constexpr uint64_t kShowerSeed = 0xC0FE77u;

std::vector<Color> ConfettiColors(int theme) {
    if (theme == 1)
        return {Color::FromHex(0xE05C97), Color::FromHex(0x8FE3C8), Color::FromHex(0xB79BE0),
                Color::FromHex(0xF6E27A), Color::FromHex(0xFFFFFF)};
    return {Color::FromHex(0xE2BF5C), Color::FromHex(0xFBF8F0), Color::FromHex(0xD2414F),
            Color::FromHex(0x7FD1AE), Color::FromHex(0x7FB2E5)};
}

float Between(Random& random, float low, float high) { return low + (high - low) * random.Value01(); }
}  // namespace

void WinCelebration::Build() {
    // The pieces are kept between showings, so a second enable adds no nodes.
    if (!pieces_.empty()) return;
    Random random(kShowerSeed);
    pieces_.resize(kPieces);
    for (int i = 0; i < kPieces; ++i) {
        Piece& p = pieces_[static_cast<size_t>(i)];
        SceneNode* node = SceneNode::Create("Confetti", Node());
        auto* view = node->AddComponent<ImageView>();
        view->sprite = nullptr;
        p.view = view;
        p.x = Between(random, -1.0f, 1.0f);
        p.delay = Between(random, 0.0f, 1.1f);
        p.fall = Between(random, 0.36f, 0.6f);
        p.sway = Between(random, 10.0f, 34.0f);
        p.swayRate = Between(random, 1.6f, 3.4f);
        p.flutterRate = Between(random, 5.0f, 11.0f);
        p.phase = Between(random, 0.0f, 6.2831853f);
        // Squares draw one random number for their size and strips two, so changing a draw here
        // also alters the pieces that follow.
        const bool square = random.Range(0, 3) == 0;
        p.width = square ? Between(random, 9, 12) : Between(random, 8, 10);
        p.height = square ? p.width : Between(random, 15, 20);
        p.color = random.Range(0, 5);
    }
}

void WinCelebration::OnEnable() {
    Build();
    colors_ = ConfettiColors(ThemeLook::CurrentTheme());
    // The modulo keeps the stored number within the list, whatever its length.
    for (Piece& p : pieces_)
        if (ImageView* v = p.view.Get()) v->color = colors_[static_cast<size_t>(p.color) % colors_.size()];
    playing_ = true;
    calm_ = GetEngine().ReducedMotion();
    // Sets the starting state before the tween's first step, so nothing from an earlier showing
    // stays visible. It must follow the colours, which overwrite the alpha, and calm_, which
    // selects the layout.
    Place(0);
    if (Contains::IsSoundOn && sparkle)
        if (SoundSystems* sound = SoundSystems::Instance())
            if (SoundSource* player = sound->SoundPlayer.Get()) player->PlayOneShot(sparkle);
    TweenSystem& tweens = GetEngine().Tweens();
    tweens.Kill(this, false);
    Ref<WinCelebration> self = this;
    tweens
        .Custom(
            this, kSeconds,
            [self](float t) {
                if (WinCelebration* c = self.Get()) c->Place(t * kSeconds);
            },
            false)
        .OnComplete([self] {
            if (WinCelebration* c = self.Get()) c->End();
        });
}

void WinCelebration::OnDisable() {
    playing_ = false;
    GetEngine().Tweens().Kill(this, false);
}

void WinCelebration::Skip() {
    if (!playing_) return;
    // Cleared first, so a second Skip during the fade returns early and doesn't start it over.
    playing_ = false;
    TweenSystem& tweens = GetEngine().Tweens();
    // The shower must stop here, or Place would go on moving the pieces and resetting the alpha
    // that the fade lowers.
    tweens.Kill(this, false);
    // The pieces stop where they are and fade.
    Ref<WinCelebration> self = this;
    tweens
        .Custom(this, kSkipSeconds,
                [self](float t) {
                    if (WinCelebration* c = self.Get()) c->SetAlpha(1.0f - t);
                })
        .OnComplete([self] {
            if (WinCelebration* c = self.Get()) c->End();
        });
}

void WinCelebration::Place(float seconds) {
    const Camera& camera = GetEngine().ScreenCamera();
    const float halfWidth = camera.HalfWidth(), halfHeight = camera.halfHeight;
    // Stays at 1 until kFadeSeconds remain, then drops evenly: with half of that time left it is
    // 0.5.
    const float fade = std::clamp((kSeconds - seconds) / kFadeSeconds, 0.0f, 1.0f);
    if (calm_) {
        PlaceStill(seconds, fade);
        return;
    }
    for (const Piece& p : pieces_) {
        ImageView* view = p.view.Get();
        if (!view) continue;
        const float t = seconds - p.delay;
        SceneNode* node = view->Node();
        // A piece whose delay isn't over stays invisible.
        if (t < 0) {
            view->color.a = 0;
            continue;
        }
        // Starts one piece height above the top edge and falls by a share of the screen height per
        // second. With a half height of 400 and a fall of 0.5 that is 400 points a second, so tall
        // and short screens take about as long to cross.
        const float y = halfHeight + p.height - t * p.fall * 2 * halfHeight;
        const float x = p.x * halfWidth + p.sway * std::sin(p.phase + t * p.swayRate);
        node->SetLocalPosition({x, y, 0});
        // Turning over as it falls: the piece narrows and widens.
        const float turn = std::fabs(std::cos(p.phase + t * p.flutterRate));
        // The floor of 1 keeps a piece seen edge-on from vanishing.
        view->size = {std::max(1.0f, p.width * turn), p.height, 0};
        // Hides a piece only when it lies wholly inside the centred box whose half sizes are
        // hiddenBehind. It tests the full width, not the narrowed one: at x = 146 a piece 10 wide
        // reaches 151, so a half size of 150 leaves it showing.
        const bool behindPanel = std::fabs(x) + p.width * 0.5f < hiddenBehind.x &&
                                 std::fabs(y) + p.height * 0.5f < hiddenBehind.y;
        view->color.a = behindPanel ? 0.0f : fade;
    }
}

void WinCelebration::PlaceStill(float seconds, float fade) {
    // The pieces lie scattered over the screen without moving; they fade in, stay and fade
    // out over the same time as the shower.
    const Camera& camera = GetEngine().ScreenCamera();
    const float halfWidth = camera.HalfWidth(), halfHeight = camera.halfHeight;
    // The lower of the two ramps wins, so the alpha rises from 0, holds and falls back to 0.
    const float alpha = std::min(fade, std::clamp(seconds / kFadeSeconds, 0.0f, 1.0f));
    for (const Piece& p : pieces_) {
        ImageView* view = p.view.Get();
        if (!view) continue;
        const float x = p.x * halfWidth;
        // The phase, from 0 to two pi, serves as the height here: 0 is the bottom edge, pi the
        // middle and two pi the top.
        const float y = (p.phase / 3.14159265f - 1.0f) * halfHeight;
        view->Node()->SetLocalPosition({x, y, 0});
        view->size = {p.width, p.height, 0};
        const bool behindPanel = std::fabs(x) + p.width * 0.5f < hiddenBehind.x &&
                                 std::fabs(y) + p.height * 0.5f < hiddenBehind.y;
        view->color.a = behindPanel ? 0.0f : alpha;
    }
}

void WinCelebration::SetAlpha(float alpha) {
    // Only ever lowers the alpha, so pieces hidden behind the panel or still waiting stay hidden.
    // One already at 0.3 keeps that until the fade drops below it.
    for (const Piece& p : pieces_)
        if (ImageView* v = p.view.Get()) v->color.a = std::min(v->color.a, alpha);
}

void WinCelebration::End() {
    playing_ = false;
    if (SceneNode* node = Node()) node->SetActive(false);
}

}  // namespace content
