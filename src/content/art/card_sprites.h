#pragma once
// Card-shaped helpers drawn under or around cards: the soft shadow, a plain outline
// (a ghost card or a highlight) and the glow of the stock's hint pulse.

#include "content/art/card_theme.h"
#include "platform/render/image.h"

namespace art {

// A picture bigger than the card by `padding` pixels on every side: the card's own
// rectangle starts at (padding, padding).
struct PaddedImage {
    Image image;
    int padding = 0;
};

PaddedImage DrawCardShadow(const CardTheme& theme, int widthPx, int heightPx, float blurPx);
// The card's rounded outline only, `lineWidthPx` wide, in `color`.
Image DrawCardOutline(const CardTheme& theme, int widthPx, int heightPx, float lineWidthPx, Color color);
PaddedImage DrawCardGlow(const CardTheme& theme, int widthPx, int heightPx, float radiusPx);

}  // namespace art
