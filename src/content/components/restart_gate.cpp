#include "content/components/restart_gate.h"

#include "platform/scene_node.h"
#include "platform/ui/fade_group.h"
#include "ui/hud_system.h"

namespace content {

void RestartGate::OnEnable() {
    RegisterSystem::OnEnable();
    OnUpdate();
}

void RestartGate::OnUpdate() {
    SceneNode* node = Node();
    auto* group = node ? node->GetComponent<FadeGroup>() : nullptr;
    if (!group) return;
    HudSystem* hud = HudSystem::Instance();
    group->SetAlpha(hud && hud->IsReadyRestart ? 1.0f : lockedAlpha);
}

}  // namespace content
