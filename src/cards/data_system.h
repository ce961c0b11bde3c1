#pragma once
// DataSystem: the card data of every style and the card template.

#include <vector>

#include "cards/card_style.h"
#include "core/singleton.h"
#include "platform/node_template.h"

class DataSystem : public Singleton<DataSystem> {
public:
    std::vector<CardStyle> cardStyle;
    NodeTemplate cardTemplate;  // builds a card object

    // Null when no style has the id.
    const std::vector<const CardDataProperties*>* GetCardsData(int id) const;
    const Sprite* GetDefaultCard(int id) const;
    const NodeTemplate& GetCardTemplate() const { return cardTemplate; }
};
