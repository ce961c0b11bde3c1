#pragma once
// The four suit shapes as smooth outlines. Suit numbers follow the game's card types:
// 1 club, 2 heart, 3 diamond, 4 spade.

#include "content/art/canvas.h"
#include "content/art/path.h"

namespace art {

enum class Suit : int { Club = 1, Heart = 2, Diamond = 3, Spade = 4 };

bool IsValidSuit(int suit);
bool IsRedSuit(int suit);

// The suit's outline, as large as fits in `box` keeping its proportions, centred.
// An unknown suit gives an empty path.
Path SuitPath(int suit, const Box& box);
void FillSuit(Canvas& canvas, int suit, const Box& box, const Paint& paint);

}  // namespace art
