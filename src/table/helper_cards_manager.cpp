// HelperCardsManager: conversions through the holder node of moving cards.

#include "table/helper_cards_manager.h"

#include "platform/scene_node.h"

// Without a holder node the table's own space is the holder's: the point is unchanged.
Vec3 HelperCardsManager::GetWorldPosition(const Vec3& localPosition) const {
    SceneNode* holder = holderDefault.Get();
    return holder ? holder->TransformPoint(localPosition) : localPosition;
}

Vec3 HelperCardsManager::GetLocalPosition(const Vec3& worldPosition) const {
    SceneNode* holder = holderDefault.Get();
    return holder ? holder->InverseTransformPoint(worldPosition) : worldPosition;
}
