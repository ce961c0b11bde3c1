#pragma once
// The card data of both themes: 52 faces each (clubs, hearts, diamonds, spades, ace to
// king; the deck is built in this order) and the back, pointing at the drawn sprites.

#include "cards/card_style.h"

namespace content {

// Theme 0 is Default, 1 Candy; the style's Id is the theme.
CardStyle MakeCardStyle(int theme);

}  // namespace content
