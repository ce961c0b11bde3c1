#include "content/components/stock_pulse.h"

#include <algorithm>
#include <cmath>

#include "content/assets/game_art.h"
#include "platform/engine.h"
#include "platform/math_constants.h"
#include "platform/scene_node.h"
#include "platform/ui/animation_controller.h"
#include "platform/ui/image_view.h"
#include "play/hint_cards_manager.h"

namespace content {

namespace {
constexpr float kEasePerSecond = 5.0f;
constexpr float kSwell = 0.05f;
constexpr float kCalmPulse = 0.6f;
// A slow breath of a few pixels needs no more frames than the hint's gliding ghost.
constexpr double kPulseFrameSeconds = 1.0 / HintCardsManager::kGlideFramesPerSecond;
// After a few breaths the glow holds still, as bright as the calm one: a hint left up
// while the player thinks then costs nothing more (the stack beneath the glow is drawn
// again in every frame of a breath).
constexpr int kBreaths = 3;

// Where in a breath the pulse passes the calm glow on its way up, to hold there without a jump.
float HoldPhase() {
    static const float phase = std::acos(1.0f - 2.0f * kCalmPulse) / (2 * kPiF);
    return phase;
}
}  // namespace

void StockPulse::OnEnable() {
    RegisterSystem::OnEnable();
    level_ = 0;
    Restart();
    Show(0);
}

void StockPulse::Restart() {
    phase_ = 0;
    breaths_ = 0;
    held_ = false;
    swellShare_ = 1;
}

void StockPulse::OnDisable() {
    RegisterSystem::OnDisable();
    level_ = 0;
    Show(0);
}

void StockPulse::OnUpdate() {
    static const int hash = AnimationController::StringToHash("IsActiveAnimation");
    AnimationController* c = controller.Get();
    const bool on = c && c->GetBool(hash);
    const float dt = GetEngine().Time().deltaTime;
    if (on && !wasOn_) Restart();  // a new hint breathes again from the start
    wasOn_ = on;
    if (!on && level_ == 0) return;
    level_ = on ? std::min(1.0f, level_ + dt * kEasePerSecond) : std::max(0.0f, level_ - dt * kEasePerSecond);
    calm_ = GetEngine().ReducedMotion();
    if (on && !held_) {
        phase_ += dt / period;
        while (phase_ >= 1.0f) {
            phase_ -= 1.0f;
            ++breaths_;
        }
        if (breaths_ >= kBreaths && phase_ >= HoldPhase()) {
            phase_ = HoldPhase();
            held_ = true;
        }
    }
    if (held_) swellShare_ = std::max(0.0f, swellShare_ - dt * kEasePerSecond);
    // Calm: a steady glow that only eases in and out, and the pile keeps its size.
    Show(calm_ ? kCalmPulse : 0.5f - 0.5f * std::cos(2 * kPiF * phase_));
    // The loop rests when nothing asks for a frame: ask while the pulse still changes.
    const bool still = (calm_ || (held_ && swellShare_ <= 0)) && (on ? level_ >= 1.0f : level_ <= 0.0f);
    if (!still) GetEngine().WantFrameIn(kPulseFrameSeconds);
}

void StockPulse::Show(float pulse) {
    const float swell = calm_ ? 0.0f : level_ * kSwell * pulse * swellShare_;
    if (ImageView* g = glow.Get()) {
        g->color.a = level_ * (0.35f + 0.65f * pulse);
        // The glow picture has room for its blur around the card: size it from its pixels.
        const WorldSize size = CardScaleWorldSize(GetEngine(), g->sprite);
        if (size.width > 0) g->size = {size.width, size.height, 0};
        if (SceneNode* n = g->Node()) n->drawScale = 1.0f + swell;
    }
    if (SceneNode* s = stock.Get()) s->drawScale = 1.0f + swell;
}

}  // namespace content
