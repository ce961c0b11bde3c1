#pragma once
// Where things go on a card of a given pixel size: the shape, the corner index, the
// pips, the ace and the court frame. Faces, backs and place marks share it.

#include "content/art/card_theme.h"
#include "content/art/geometry.h"
#include "content/art/path.h"

namespace art {

struct CardLayout {
    float width = 0, height = 0;
    float radius = 0;  // corner radius in pixels
    float border = 1;  // border line width in pixels

    // The top-left corner index; the bottom-right one is the same turned half round.
    Box rankBox;  // cap height of the rank label
    Box suitBox;  // the small suit under it

    // Pip centres lie on three columns (left, middle, right of this box) between its
    // top and bottom.
    Box pipGrid;
    float pipSize = 0;

    Box aceBox;
    Box courtFrame;

    Vec2 Center() const { return {width * 0.5f, height * 0.5f}; }
    Box Bounds() const { return {0, 0, width, height}; }
};

CardLayout MakeCardLayout(int width, int height, const CardTheme& theme);

// The card's rounded outline, inset by `inset` pixels.
Path CardShape(const CardLayout& layout, float inset = 0);

}  // namespace art
