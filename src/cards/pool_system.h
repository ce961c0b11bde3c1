#pragma once
// PoolSystem: owns the 52 card objects between games; the only one that destroys them.

#include <vector>

#include "core/singleton.h"
#include "platform/object.h"

class CardBehaviour;

class PoolSystem : public Singleton<PoolSystem> {
public:
    std::vector<Ref<CardBehaviour>> ItemProperties;

    std::vector<Ref<CardBehaviour>>& GetAllCards() { return ItemProperties; }
    void ReturnToPool(CardBehaviour* card);
    void ClearCards();
    void Clear();
    int GetNumberOfCards();
};
