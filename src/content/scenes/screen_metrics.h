#pragma once
// The screen's "points": the HUD is laid out in a space whose smaller side is 480 points,
// whatever the display's pixels, and the bands of the HUD keep the table clear.

namespace content {

inline constexpr float kReferencePoints = 480.0f;
// The top band holds one line of text; the bottom band the buttons.
inline constexpr float kTopBandPoints = 40.0f;
inline constexpr float kButtonPoints = 60.0f;
inline constexpr float kBottomBandPoints = kButtonPoints + 16.0f;

// Pixels per point on a screen of this size.
float PointScale(int widthPx, int heightPx);

}  // namespace content
