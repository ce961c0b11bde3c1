#pragma once
// How far apart two colours are for the eye: the relative luminance and the contrast
// ratio of the accessibility guidelines (1:1 for the same colour, 21:1 black on white).
// Text wants 4.5:1 against what lies behind it, the edge of a shape 3:1.

#include "platform/render/image.h"

namespace art {

inline constexpr float kTextContrast = 4.5f;
inline constexpr float kEdgeContrast = 3.0f;

// Of an opaque sRGB colour (alpha ignored): 0 for black, 1 for white.
float RelativeLuminance(Color c);
// (lighter + 0.05) / (darker + 0.05), whichever comes first.
float ContrastRatio(Color a, Color b);
// `top` laid over an opaque `bottom` with its alpha: the colour the eye gets.
Color Over(Color top, Color bottom);

}  // namespace art
