#pragma once
// The framed picture of a jack, queen or king: a tinted panel, the court's headwear,
// the big letter and the suit. Each court has its own headwear and colours, so they
// are told apart at a glance.

#include "content/art/canvas.h"
#include "content/art/card_theme.h"
#include "content/art/glyphs.h"

namespace art {

// rank 11 jack, 12 queen, 13 king; other ranks draw nothing.
void DrawCourtDesign(Canvas& canvas, int suit, int rank, const Box& frame, const CardTheme& theme,
                     const OutlineFont* font);

// The headwear alone, fitted into `box`: the king's spiked crown, the queen's pearl
// tiara, the jack's feathered cap.
void DrawCourtHeadwear(Canvas& canvas, int rank, const Box& box, const CourtPalette& palette);

}  // namespace art
