/*
 * Parks returned cards, inactive, under the pool's own node and lists them in ItemProperties.
 * ClearCards destroys the listed cards' nodes, while Clear only empties the list.
 */
#include "cards/pool_system.h"

#include <algorithm>

#include "cards/card_behaviour.h"
#include "platform/scene_node.h"

void PoolSystem::ReturnToPool(CardBehaviour* card) {
    if (!card || !card->Node()) return;
    SceneNode* node = card->Node();
    node->SetActive(false);
    // Dropping an earlier entry first keeps a card that is returned twice listed once, now at the
    // end.
    ItemProperties.erase(std::remove_if(ItemProperties.begin(), ItemProperties.end(),
                                        [card](const Ref<CardBehaviour>& r) { return r.Get() == card; }),
                         ItemProperties.end());
    node->SetParent(Node(), true);
    ItemProperties.emplace_back(card);
}

void PoolSystem::ClearCards() {
    for (auto& ref : ItemProperties)
        if (CardBehaviour* card = ref.Get()) card->Node()->Destroy();
    ItemProperties.clear();
}

void PoolSystem::Clear() { ItemProperties.clear(); }

// Counting also prunes the list, so positions in it can shift after this call.
int PoolSystem::GetNumberOfCards() {
    // A card the engine destroyed counts as gone; so does one waiting for its destruction.
    ItemProperties.erase(std::remove_if(ItemProperties.begin(), ItemProperties.end(),
                                        [](const Ref<CardBehaviour>& r) { return r.GetAlive() == nullptr; }),
                         ItemProperties.end());
    return static_cast<int>(ItemProperties.size());
}
