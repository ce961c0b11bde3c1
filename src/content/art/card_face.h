#pragma once
// The face of a playing card, drawn at the pixel size the screen needs.

#include "content/art/art_size.h"
#include "content/art/card_theme.h"
#include "platform/render/image.h"

namespace art {

// suit 1 club, 2 heart, 3 diamond, 4 spade; rank 1 (ace) to 13 (king). Transparent
// outside the rounded corners. An unknown suit or rank gives a blank face and a
// warning; a size of zero or less an empty image (see art_size.h).
Image DrawCardFace(int suit, int rank, int widthPx, int heightPx, const CardTheme& theme);

}  // namespace art
