#pragma once
// Where the piles lie in the four table layouts, in world units, and the box the camera
// has to show. A designer moves a pile here; nothing else knows the numbers (the card's
// own size comes from cards/card_size.h).

#include <array>

#include "cards/card_size.h"
#include "platform/vec3.h"

namespace content {

inline constexpr float kCardWidth = kCardWorldWidth;
inline constexpr float kCardHeight = kCardWorldHeight;
// Seven columns 1.6 apart, centred on x = 0.
inline constexpr float kColumnStep = 1.6f;
inline constexpr float kFirstColumnX = -4.8f;

struct PilePlaces {
    std::array<Vec3, 7> tableau;
    std::array<Vec3, 4> foundations;
    Vec3 stock;
    Vec3 waste;
};

// The right-handed layouts mirror (x -> -x) the stock, the waste and the foundations of
// the left-handed ones; the seven tableau piles stay in their places, first to seventh
// from left to right, in both hands.
PilePlaces LayoutPlaces(bool portrait, bool rightHanded);

// An axis-aligned rectangle of the table, world units.
struct WorldBox {
    float left = 0, right = 0, bottom = 0, top = 0;
    float Width() const { return right - left; }
    float Height() const { return top - bottom; }
    bool Contains(float x, float y) const { return x >= left && x <= right && y >= bottom && y <= top; }
};

// A tableau's depth: how far below its anchor the last card of its deepest pile rests.
// The longest possible run: 6 face-down cards 0.3 apart under 13 face-up cards 0.7 apart.
float LongestRunDepth();
// The seventh pile after the deal: 6 face-down cards under the face-up one. The table is
// never framed for less.
float DealtDepth();

// Every card place of both hands of one orientation (fans of the stock and waste
// included) and the tableau piles down to the given depth, with a small margin.
WorldBox TableBounds(bool portrait, float tableauDepth);

}  // namespace content
