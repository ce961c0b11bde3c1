/*
 * Eases a card between resting and lifted through one number, amount_, from 0 to 1. OnUpdate picks
 * the target from the drag state and steps towards it; Show turns the amount into shadow offset,
 * shadow alpha and draw scale. The theme and the covered state are remembered too, so a change in
 * either redraws a card that is not moving.
 */
#include "content/components/card_lift.h"

#include <algorithm>

#include "cards/card_behaviour.h"
#include "content/components/theme_look.h"
#include "platform/engine.h"
#include "platform/scene_node.h"
#include "platform/ui/image_view.h"
#include "table/helper_cards_manager.h"

namespace content {

namespace {
// The full travel takes 1/14 s, about 0.07 s.
constexpr float kLiftPerSecond = 14.0f;
}

void CardLift::OnEnable() {
    RegisterSystem::OnEnable();
    amount_ = 0;
    theme_ = ThemeLook::CurrentTheme();
    // Must precede Show, which reads covered_ and theme_.
    covered_ = IsCovered();
    Show(0);
}

void CardLift::OnDisable() {
    RegisterSystem::OnDisable();
    amount_ = 0;
    Show(0);
}

bool CardLift::IsLifted() const {
    CardBehaviour* c = card.Get();
    if (!c || !c->IsDrag || !c->Node()) return false;
    if (!GetEngine().Input().IsDragging()) return false;
    // Only a card that the drag really picked up hangs under the holder of moving cards.
    HelperCardsManager* helper = HelperCardsManager::Instance();
    return helper && helper->holderDefault && c->Node()->Parent() == helper->holderDefault.Get();
}

bool CardLift::IsCovered() const {
    SceneNode* node = Node();
    SceneNode* parent = node ? node->Parent() : nullptr;
    if (!parent) return false;
    SceneNode* next = parent->Child(node->SiblingIndex() + 1);
    if (!next || !next->ActiveSelf() || !next->GetComponent<CardBehaviour>()) return false;
    // Squared distance: positions closer than 0.001 count as the same place.
    return (next->Position() - node->Position()).SqrMagnitude() < 1e-6f;
}

void CardLift::OnUpdate() {
    const float target = IsLifted() ? 1.0f : 0.0f;
    const bool covered = IsCovered();
    const int theme = ThemeLook::CurrentTheme();
    if (amount_ == target && covered == covered_ && theme == theme_) return;
    covered_ = covered;
    theme_ = theme;
    const float step = GetEngine().Time().deltaTime * kLiftPerSecond;
    // Stopping exactly at the target is what lets the equality tests here work. At 60 frames a
    // second the step is about 0.23, so a lift takes five frames.
    amount_ = target > amount_ ? std::min(target, amount_ + step) : std::max(target, amount_ - step);
    Show(amount_);
    // Settling on its own: the loop must not sleep before the card has come down.
    if (amount_ != target) GetEngine().WantFrameIn(0);
}

void CardLift::Show(float amount) {
    if (SceneNode* s = shadow.Get()) s->SetLocalPosition(Vec3::Lerp(restOffset, liftedOffset, amount));
    if (ImageView* image = shadowImage.Get()) {
        // This assignment overwrites alpha as well, so the real alpha has to be set after it.
        image->color = shadowColors[theme_ == 1 ? 1 : 0];
        // Halfway up, the default alphas give 0.26 + 0.08 * 0.5 = 0.30.
        image->color.a = covered_ ? 0.0f : restAlpha + (liftedAlpha - restAlpha) * amount;
    }
    if (SceneNode* node = Node()) node->drawScale = 1.0f + (liftedScale - 1.0f) * amount;
}

}  // namespace content
