#pragma once
// CardStyle: the 52 faces and the back of one visual style.

#include <vector>

#include "cards/card_data_properties.h"

struct CardStyle {
    int Id = 0;  // the Enums::Themes value of the theme that uses it
    std::vector<const CardDataProperties*> cardsData;
    const Sprite* DefaultCards = nullptr;  // the back
};
