#pragma once
// What an empty place on the table shows: a rounded outline the size of a card, with
// a faint ace (or suit) on a foundation and a recycle arrow on the stock. The waste, next
// to the foundations in portrait, is drawn apart from them: a dashed outline, no fill,
// and a small fan of turned cards.

#include "content/art/card_theme.h"
#include "platform/render/image.h"

namespace art {

// suit 0: any ace may come (the faint mark is an "A"); 1 to 4 adds that suit.
Image DrawFoundationPlace(const CardTheme& theme, int widthPx, int heightPx, int suit = 0);
Image DrawTableauPlace(const CardTheme& theme, int widthPx, int heightPx);
Image DrawStockPlace(const CardTheme& theme, int widthPx, int heightPx);
Image DrawWastePlace(const CardTheme& theme, int widthPx, int heightPx);

}  // namespace art
