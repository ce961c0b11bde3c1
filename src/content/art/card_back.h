#pragma once
// The back of the cards: a pattern inside a plain rim, so the stock reads as a pile.
// Default: navy with a fine lattice; Candy: pink and mint candy stripes.

#include "content/art/card_theme.h"
#include "platform/render/image.h"

namespace art {

Image DrawCardBack(const CardTheme& theme, int widthPx, int heightPx);

}  // namespace art
