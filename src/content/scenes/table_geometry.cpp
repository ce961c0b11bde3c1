#include "content/scenes/table_geometry.h"

#include <algorithm>

#include "core/contains.h"
#include "core/rules.h"

namespace content {

namespace {
constexpr float kMargin = 0.3f;

// Landscape: stock and waste in a column on the left, the foundations in a column on the
// right; the waste fans to the right and ends clear of the first tableau pile.
constexpr float kLandscapeRowY = 3.9f;
constexpr float kLandscapeSideX = 7.6f;
constexpr float kLandscapeWasteY = 1.5f;
constexpr float kLandscapeFoundationStep = 2.2f;

// Portrait: stock (column 0), waste (column 2, fanning towards column 1) and the four
// foundations (columns 3 to 6) in a top row, the tableau below.
constexpr float kPortraitTopY = 5.0f;
constexpr float kPortraitTableauY = 2.6f;

float Column(int k) { return kFirstColumnX + kColumnStep * static_cast<float>(k); }

}  // namespace

PilePlaces LayoutPlaces(bool portrait, bool rightHanded) {
    PilePlaces p;
    if (portrait) {
        for (int k = 0; k < 7; ++k) p.tableau[k] = {Column(k), kPortraitTableauY, 0};
        for (int k = 0; k < 4; ++k) p.foundations[k] = {Column(3 + k), kPortraitTopY, 0};
        p.stock = {Column(0), kPortraitTopY, 0};
        p.waste = {Column(2), kPortraitTopY, 0};
    } else {
        for (int k = 0; k < 7; ++k) p.tableau[k] = {Column(k), kLandscapeRowY, 0};
        for (int k = 0; k < 4; ++k)
            p.foundations[k] = {kLandscapeSideX, kLandscapeRowY - kLandscapeFoundationStep * static_cast<float>(k), 0};
        p.stock = {-kLandscapeSideX, kLandscapeRowY, 0};
        p.waste = {-kLandscapeSideX, kLandscapeWasteY, 0};
    }
    // The hand moves the stock, the waste and the foundations to its side; the tableau
    // keeps its order from the one-card pile on the left.
    if (rightHanded) {
        for (Vec3& v : p.foundations) v.x = -v.x;
        p.stock.x = -p.stock.x;
        p.waste.x = -p.waste.x;
    }
    return p;
}

namespace {
// Under the seventh pile's face-up card lie the other six it was dealt.
constexpr int kMostFaceDown = 6;
}  // namespace

float LongestRunDepth() {
    constexpr int faceUp = 13;
    return kMostFaceDown * Contains::DistanceSortLockedCards + (faceUp - 1) * Contains::DistanceSortUnlockedCards;
}

float DealtDepth() { return kMostFaceDown * Contains::DistanceSortLockedCards; }

WorldBox TableBounds(bool portrait, float tableauDepth) {
    WorldBox box{1e9f, -1e9f, 1e9f, -1e9f};
    auto addCard = [&](const Vec3& c) {
        box.left = std::min(box.left, c.x - kCardWidth * 0.5f);
        box.right = std::max(box.right, c.x + kCardWidth * 0.5f);
        box.bottom = std::min(box.bottom, c.y - kCardHeight * 0.5f);
        box.top = std::max(box.top, c.y + kCardHeight * 0.5f);
    };
    for (bool right : {false, true}) {
        const PilePlaces p = LayoutPlaces(portrait, right);
        for (const Vec3& t : p.tableau) {
            addCard(t);
            addCard(t - Vec3(0, tableauDepth, 0));
        }
        for (const Vec3& f : p.foundations) addCard(f);
        // The stock and the waste fan the same way: left in portrait and right in
        // landscape for the left hand, mirrored for the right hand.
        const float fan = (portrait != right) ? -1.0f : 1.0f;
        addCard(p.stock);
        addCard(p.stock + Vec3(fan * Contains::DistanceSortReview * (Rules::FannedCards - 1), 0, 0));
        addCard(p.waste);
        addCard(p.waste + Vec3(fan * Contains::DistanceSortHintCards * (Rules::FannedCards - 1), 0, 0));
    }
    box.left -= kMargin;
    box.right += kMargin;
    box.bottom -= kMargin;
    box.top += kMargin;
    return box;
}

}  // namespace content
