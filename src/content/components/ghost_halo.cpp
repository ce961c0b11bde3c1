/*
 * Copies the ghost card's position and opacity onto the halo image on its own node.
 */
#include "content/components/ghost_halo.h"

#include "content/assets/game_art.h"
#include "platform/scene_node.h"
#include "platform/ui/image_view.h"

namespace content {

void GhostHalo::OnEnable() {
    RegisterSystem::OnEnable();
    // Places the halo at once, without waiting for the next late update.
    OnLateUpdate();
}

void GhostHalo::OnLateUpdate() {
    SceneNode* node = Node();
    auto* halo = node ? node->GetComponent<ImageView>() : nullptr;
    ImageView* card = ghost.Get();
    if (!halo || !card || !card->Node()) return;
    node->SetPosition(card->Node()->Position());
    // A ghost at alpha 0.5 gives 0.45 at the default strength.
    halo->color.a = card->color.a * strength;
    const WorldSize size = CardScaleWorldSize(GetEngine(), halo->sprite);
    if (size.width > 0) halo->size = {size.width, size.height, 0};
}

}  // namespace content
