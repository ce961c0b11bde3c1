/*
 * Finds a style's faces or back by its Id; the first match wins.
 */
#include "cards/data_system.h"

// The result points into cardStyle, so it must not outlive changes there.
const std::vector<const CardDataProperties*>* DataSystem::GetCardsData(int id) const {
    for (const CardStyle& style : cardStyle)
        if (style.Id == id) return &style.cardsData;
    return nullptr;
}

const Sprite* DataSystem::GetDefaultCard(int id) const {
    for (const CardStyle& style : cardStyle)
        if (style.Id == id) return style.DefaultCards;
    return nullptr;
}
