#pragma once
// CardDataProperties: one face of one style (suit, rank, picture). Content owns them;
// the game never changes them.

#include "core/enums.h"
#include "platform/render/texture.h"

struct CardDataProperties {
    Enums::CardType cardType = Enums::CardType::None;
    Enums::CardVariables cardValue = Enums::CardVariables::One;
    const Sprite* CardSprite = nullptr;

    Enums::CardType GetCardType() const { return cardType; }
    int GetCardValue() const { return static_cast<int>(cardValue); }
    Enums::CardVariables GetEnumCardValue() const { return cardValue; }
    const Sprite* GetCardSprite() const { return CardSprite; }
};
