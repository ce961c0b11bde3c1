/*
 * Makes the separate pictures laid under or over a card: shadow, glow, outline and focus ring.
 * Those reaching beyond the card come with a pad, the distance from the picture's edge to the
 * card's, so the shape is shifted by the pad before drawing. Shadow and glow differ just in blur,
 * growth and colour.
 */
#include "content/art/card_sprites.h"

#include <cmath>

#include "content/art/art_size.h"
#include "content/art/blur.h"
#include "content/art/canvas.h"
#include "content/art/card_layout.h"
#include "content/art/pile_marks.h"

namespace art {

namespace {

// The card's shape blurred into a picture with room for the blur.
PaddedImage BlurredCard(const CardTheme& theme, int widthPx, int heightPx, float blurPx, float grow, Color color) {
    const auto size = UsableSize(widthPx, heightPx);
    if (!size) return {};
    const int w = size->width, h = size->height;
    const float blur = std::clamp(blurPx, 0.0f, 256.0f);
    // The pad must hold the growth and the blur's full spread. A blur of 10 without growth gives
    // 17, while the blur itself reaches 15 pixels.
    const int pad = static_cast<int>(std::ceil(blur * 1.6f + grow)) + 1;
    PaddedImage out{Image(w + 2 * pad, h + 2 * pad), pad};
    const CardLayout layout = MakeCardLayout(w, h, theme);
    // A negative inset enlarges the card's shape and its corner radius together, so the corners
    // stay evenly spaced from the card's.
    const Path shape = CardShape(layout, -grow).Transformed(Affine::Translate(static_cast<float>(pad), static_cast<float>(pad)));
    CoverageMask mask = Rasterize(shape, out.image.width, out.image.height, FillRule::Union, pad);
    BlurMask(mask, blur);
    Canvas(out.image).FillMask(mask, color);
    return out;
}

}  // namespace

PaddedImage DrawCardShadow(const CardTheme& theme, int widthPx, int heightPx, float blurPx) {
    return BlurredCard(theme, widthPx, heightPx, blurPx, 0, theme.shadowColor);
}

Image DrawCardOutline(const CardTheme& theme, int widthPx, int heightPx, float lineWidthPx, Color color) {
    const auto size = UsableSize(widthPx, heightPx);
    if (!size) return {};
    const int w = size->width, h = size->height;
    Image image(w, h);
    const CardLayout layout = MakeCardLayout(w, h, theme);
    const float line = std::clamp(lineWidthPx, 0.5f, std::min(w, h) * 0.25f);
    // This picture has no pad, so the line is moved in by half its width to keep it whole.
    Canvas(image).Stroke(CardShape(layout, line * 0.5f), {line, LineCap::Round}, color);
    return image;
}

PaddedImage DrawCardGlow(const CardTheme& theme, int widthPx, int heightPx, float radiusPx) {
    const float r = std::max(1.0f, radiusPx);
    // The shape grows by 35% of the radius before blurring, so the glow is still strong where it
    // emerges from behind the card.
    return BlurredCard(theme, widthPx, heightPx, r, r * 0.35f, theme.glowColor);
}

PaddedImage DrawFocusRing(const CardTheme& theme, int widthPx, int heightPx, bool dashed) {
    const auto size = UsableSize(widthPx, heightPx);
    if (!size) return {};
    const int w = size->width, h = size->height;
    // In card widths: the gap between the card and the ring, the light band, the dark edges.
    const float gap = std::max(1.0f, w * 0.03f);
    const float light = std::max(2.0f, w * 0.05f);
    const float dark = std::max(1.0f, w * 0.025f);
    // For a card 140 wide: gap 4.2, dark 3.5 and half the light band 3.5 make 11.2. The outer half
    // of the ring adds 7, so the pad is 20.
    const float outward = gap + dark + light * 0.5f;  // from the card's edge to the ring's middle
    const int pad = static_cast<int>(std::ceil(outward + light * 0.5f + dark)) + 1;
    PaddedImage out{Image(w + 2 * pad, h + 2 * pad), pad};
    const CardLayout layout = MakeCardLayout(w, h, theme);
    Path ring = CardShape(layout, -outward).Transformed(Affine::Translate(static_cast<float>(pad), static_cast<float>(pad)));
    // Dash lengths follow the light band, so the rhythm looks the same at different card sizes.
    if (dashed) ring = Dashed(ring, light * 2.2f, light * 1.6f);
    Canvas canvas(out.image);
    // The wide black stroke must come first; the narrower white one on top leaves a dark edge on
    // both sides, so the ring shows on light and dark backgrounds.
    canvas.Stroke(ring, {light + 2 * dark, LineCap::Round}, Color::Black());
    canvas.Stroke(ring, {light, LineCap::Round}, Color::White());
    return out;
}

}  // namespace art
