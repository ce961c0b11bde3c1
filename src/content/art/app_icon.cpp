#include "content/art/app_icon.h"

#include <algorithm>
#include <cmath>

#include "content/art/canvas.h"
#include "content/art/card_theme.h"
#include "content/art/suits.h"
#include "platform/math_constants.h"

namespace art {

namespace {

constexpr float kDegree = kPiF / 180.0f;

// A card of the icon, in the tile's unit square: its centre, size and tilt.
struct IconCard {
    Vec2 center;
    float tiltDegrees;
};
constexpr float kCardWidth = 0.46f, kCardHeight = 0.64f;
constexpr IconCard kBackCard{{0.40f, 0.50f}, -14.0f};
constexpr IconCard kFrontCard{{0.60f, 0.52f}, 10.0f};

Affine CardToTile(const IconCard& card, float size) {
    return Affine::Scale(size, size) * Affine::Translate(card.center.x, card.center.y) *
           Affine::Rotate(card.tiltDegrees * kDegree);
}

// The card's outline around its own centre, in unit-square units.
Path CardOutline(float radius) {
    Path p;
    p.AddRoundedRect(Box::Centered({0, 0}, kCardWidth, kCardHeight), radius);
    return p;
}

}  // namespace

Image DrawAppIcon(int sizePx) {
    if (sizePx <= 0) return {};
    const CardTheme theme = MakeDefaultTheme();
    const float s = static_cast<float>(sizePx);
    Image image(sizePx, sizePx);
    Canvas canvas(image);

    // The felt tile. Small icons keep a thin margin so the tile does not touch its neighbours.
    const float margin = s * 0.04f;
    Path tile;
    tile.AddRoundedRect(Box{margin, margin, s - 2 * margin, s - 2 * margin}, s * 0.2f);
    canvas.Fill(tile, Paint::Radial({s * 0.5f, s * 0.42f}, s * 0.62f, s * 0.62f,
                                    {{0, Lighter(theme.tableCenter, 0.08f)}, {1, theme.tableEdge}}));
    canvas.ClipTo(tile);

    const float shadowBlur = std::max(0.6f, s * 0.025f);
    const Vec2 shadowOffset{0, s * 0.015f};

    // The back card, behind.
    const Affine back = CardToTile(kBackCard, s);
    const Path backOutline = CardOutline(0.05f).Transformed(back);
    canvas.DropShadow(backOutline, shadowBlur, shadowOffset, theme.shadowColor);
    canvas.Fill(backOutline, theme.backRim);
    canvas.Fill(CardOutline(0.035f).Transformed(back * Affine::Scale(0.82f, 0.87f)), theme.backBase);
    if (sizePx >= 32) {
        Path frame = CardOutline(0.03f).Transformed(back * Affine::Scale(0.7f, 0.78f));
        canvas.Stroke(frame, {std::max(1.0f, s * 0.012f), LineCap::Round}, theme.backAccent);
    }

    // The ace of spades in front: a white face with one large pip, readable at 16 pixels.
    const Affine front = CardToTile(kFrontCard, s);
    const Path frontOutline = CardOutline(0.05f).Transformed(front);
    canvas.DropShadow(frontOutline, shadowBlur, shadowOffset, theme.shadowColor);
    canvas.Fill(frontOutline, theme.faceColor);
    if (sizePx >= 24) canvas.Stroke(frontOutline, {std::max(0.75f, s * 0.006f), LineCap::Round}, theme.borderColor);
    const Path pip = SuitPath(static_cast<int>(Suit::Spade), Box::Centered({0, 0.01f}, 0.30f, 0.30f));
    canvas.Fill(pip.Transformed(front), theme.blackInk);
    if (sizePx >= 48) {
        const Path corner = SuitPath(static_cast<int>(Suit::Spade), Box::Centered({-0.16f, -0.24f}, 0.07f, 0.07f));
        canvas.Fill(corner.Transformed(front), theme.blackInk);
    }
    return image;
}

}  // namespace art
