#pragma once
// The table under the cards, filling the whole window. Default: deep green felt with a
// gentle vignette and a fine grain; Candy: a pastel pink to lilac gradient.

#include "content/art/card_theme.h"
#include "platform/render/image.h"

namespace art {

// Opaque; the same picture every time for the same theme and size.
Image DrawTableBackground(const CardTheme& theme, int widthPx, int heightPx);

}  // namespace art
