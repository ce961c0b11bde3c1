/*
 * Converts points between the holder node's space and the world, and keeps a list of card pointers
 * that it can empty but not fill; no method here sets the node, so callers supply both.
 */
#pragma once
// HelperCardsManager: the holder node of moving cards and the cards carried with one.

#include <vector>

#include "core/singleton.h"
#include "platform/object.h"
#include "platform/vec3.h"

class CardBehaviour;
class SceneNode;

class HelperCardsManager : public Singleton<HelperCardsManager> {
public:
    Ref<SceneNode> holderDefault;
    std::vector<CardBehaviour*> cardsMemoryTemp;

    SceneNode* GetTheTransformOfHolder() const { return holderDefault.Get(); }
    bool IsExistsAnyCardsInTheHolder() const { return !cardsMemoryTemp.empty(); }
    void RefreshTheMemory() { cardsMemoryTemp.clear(); }
    Vec3 GetWorldPosition(const Vec3& localPosition) const;
    Vec3 GetLocalPosition(const Vec3& worldPosition) const;
};
