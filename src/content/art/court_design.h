#pragma once
// The framed, double-ended portrait of a jack, queen or king: head and shoulders of the
// figure in a robe of the suit's colour, the suit's pip beside the head, the lower half
// the upper one turned half round. The three ranks differ in silhouette (the king's
// spiked crown and beard, the queen's arched crown and long hair, the jack's feathered
// cap), in what they hold (sceptre, flower, spear) and in the colours of their frame.

#include "content/art/canvas.h"
#include "content/art/card_theme.h"

namespace art {

// rank 11 jack, 12 queen, 13 king; other ranks draw nothing. The frame is centred on the
// canvas's picture, as on a card, and given in its pixels (the canvas's transform is not
// used).
void DrawCourtDesign(Canvas& canvas, int suit, int rank, const Box& frame, const CardTheme& theme);

}  // namespace art
