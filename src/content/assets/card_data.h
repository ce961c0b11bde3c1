#pragma once
// The card data of both themes: 52 faces each (clubs, hearts, diamonds, spades, ace to
// king; the deck is built in this order) and the back, pointing at the drawn sprites.

#include "cards/card_style.h"

class Engine;

namespace content {

// Theme 0 is Default, 1 Candy; the style's Id is the theme. The records live in the
// engine's assets, as the sprites they point at do.
CardStyle MakeCardStyle(Engine& engine, int theme);

}  // namespace content
