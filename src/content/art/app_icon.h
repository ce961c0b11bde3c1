#pragma once
// The game's icon: two cards fanned on a tile of green felt, as the desktop, the window
// and the installed web page show it. Drawn by the program at any size, like the cards.

#include "platform/render/image.h"

namespace art {

// Square, transparent outside the tile's rounded corners. A size of zero or less gives
// an empty image.
Image DrawAppIcon(int sizePx);

// The sizes a desktop's icon theme expects, smallest first.
inline constexpr int kAppIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};

}  // namespace art
