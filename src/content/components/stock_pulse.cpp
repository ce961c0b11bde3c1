#include "content/components/stock_pulse.h"

#include <algorithm>
#include <cmath>

#include "content/assets/game_art.h"
#include "platform/engine.h"
#include "platform/math_constants.h"
#include "platform/scene_node.h"
#include "platform/ui/animation_controller.h"
#include "platform/ui/image_view.h"

namespace content {

namespace {
constexpr float kEasePerSecond = 5.0f;
constexpr float kSwell = 0.05f;
constexpr float kCalmPulse = 0.6f;
}  // namespace

void StockPulse::OnEnable() {
    RegisterSystem::OnEnable();
    level_ = 0;
    phase_ = 0;
    Show(0);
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
    if (!on && level_ == 0) return;
    level_ = on ? std::min(1.0f, level_ + dt * kEasePerSecond) : std::max(0.0f, level_ - dt * kEasePerSecond);
    phase_ = on ? std::fmod(phase_ + dt / period, 1.0f) : phase_;
    // Calm: a steady glow that only eases in and out, and the pile keeps its size.
    calm_ = GetEngine().ReducedMotion();
    Show(calm_ ? kCalmPulse : 0.5f - 0.5f * std::cos(2 * kPiF * phase_));
}

void StockPulse::Show(float pulse) {
    const float swell = calm_ ? 0.0f : level_ * kSwell * pulse;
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
