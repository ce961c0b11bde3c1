#pragma once
// Card-shaped helpers drawn under or around cards: the soft shadow, a plain outline
// (a ghost card or a highlight), the glow of the stock's hint pulse and the keyboard's
// focus ring.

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

// The keyboard's focus ring around a card: a light band inside a dark one, so that tinting
// the picture colours the light band and the ring shows on the felt, on the pale Candy
// table and over a card alike. Dashed, it marks a place that refuses the held card (seen
// without telling colours apart). The ring lies `padding` pixels outside the card.
PaddedImage DrawFocusRing(const CardTheme& theme, int widthPx, int heightPx, bool dashed);

}  // namespace art
