/*
 * Switches a node between a waiting and a ready look by polling HudSystem's IsReadyRestart.
 * OnEnable picks the look at once, then OnLateUpdate polls until the first yes; after that the
 * ready look stays until the next enable. The progress line and the pop are both tweens owned by
 * this component, so each look kills the other's tween before starting its own.
 */
#include "content/components/restart_gate.h"

#include <cmath>

#include "platform/engine.h"
#include "platform/math_constants.h"
#include "platform/scene_node.h"
#include "platform/tween.h"
#include "platform/ui/image_view.h"
#include "ui/hud_system.h"

namespace content {

namespace {
bool RestartAllowed() {
    const HudSystem* hud = HudSystem::Instance();
    // Without a HudSystem the restart counts as locked.
    return hud && hud->IsReadyRestart;
}

void SetActive(const Ref<SceneNode>& node, bool active) {
    if (SceneNode* n = node.Get()) n->SetActive(active);
}
}  // namespace

RestartGate::RestartGate() {
    IsRegisterUpdateSystem = false;
    IsReigisterLateUpdateSystem = true;
}

void RestartGate::OnEnable() {
    RegisterSystem::OnEnable();
    if (RestartAllowed()) {
        ShowReady();
        return;
    }
    ShowWaiting();
}

void RestartGate::OnDisable() {
    RegisterSystem::OnDisable();
    GetEngine().Tweens().Kill(this, false);
    // A pop cut off midway would leave the node enlarged.
    if (SceneNode* node = Node()) node->drawScale = 1.0f;
}

void RestartGate::OnLateUpdate() {
    if (!ready_ && RestartAllowed()) ShowReady();
}

void RestartGate::ShowWaiting() {
    ready_ = false;
    SetActive(waitLook, true);
    SetActive(readyLook, false);
    TweenSystem& tweens = GetEngine().Tweens();
    tweens.Kill(this, false);
    ImageView* line = progress.Get();
    if (!line) return;
    line->fillAmount = 0;
    // The tween also keeps frames coming while the line grows.
    Ref<ImageView> lineRef = line;
    tweens.Custom(
        this, HudSystem::kRestartLockSeconds,
        [lineRef](float t) {
            if (ImageView* l = lineRef.Get()) l->fillAmount = t;
        },
        false);
}

void RestartGate::ShowReady() {
    ready_ = true;
    SetActive(waitLook, false);
    SetActive(readyLook, true);
    TweenSystem& tweens = GetEngine().Tweens();
    tweens.Kill(this, false);
    Ref<SceneNode> self = Node();
    tweens
        .Custom(
            this, kPopSeconds,
            [self](float t) {
                // Half a sine wave: the scale goes from 1 up to 1.08 at t = 0.5 and back to 1.
                if (SceneNode* n = self.Get()) n->drawScale = 1.0f + (kPopScale - 1.0f) * std::sin(t * kPiF);
            },
            false)
        .OnComplete([self] {
            if (SceneNode* n = self.Get()) n->drawScale = 1.0f;
        });
}

}  // namespace content
