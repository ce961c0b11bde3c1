#pragma once
// A card's size in world units, the table's unit: a card's hit rectangle, the layouts'
// spacing and the pictures' pixel sizes are all built on it.

inline constexpr float kCardWorldWidth = 1.4f;
inline constexpr float kCardWorldHeight = 1.96f;
