/*
 * Draws the images of empty table places. Three of the four begin with EmptyPlace, which fills and
 * outlines a card shape and hands back the image with its layout; foundation and stock then paint
 * their mark over it in measures taken from that layout. The waste place strokes a dashed outline
 * instead and adds a fan of small cards. The size is checked before any drawing, and an unusable
 * one gives a default image.
 */
#include "content/art/pile_marks.h"

#include <cmath>
#include <vector>

#include "content/art/art_size.h"
#include "content/art/canvas.h"
#include "content/art/card_layout.h"
#include "content/art/glyphs.h"
#include "content/art/icon_shapes.h"
#include "content/art/rank_label.h"
#include "content/art/suits.h"
#include "platform/math_constants.h"

namespace art {

namespace {

struct Place {
    Image image;
    CardLayout layout;
};

// A 200 pixel wide place gets a line of 4.4; below about 45 pixels the line stays at 1 so it does
// not fade away.
float PlaceLine(int widthPx) { return std::max(1.0f, widthPx * 0.022f); }

Place EmptyPlace(const CardTheme& theme, int widthPx, int heightPx) {
    const auto size = UsableSize(widthPx, heightPx);
    if (!size) return {};
    const int w = size->width, h = size->height;
    Place p{Image(w, h), MakeCardLayout(w, h, theme)};
    Canvas canvas(p.image);
    const float line = PlaceLine(w);
    canvas.Fill(CardShape(p.layout, line * 0.5f), theme.placeFill);
    canvas.Stroke(CardShape(p.layout, line * 0.5f), {line, LineCap::Round}, theme.placeOutline);
    return p;
}

// The outline cut into dashes of about `dash` pixels with gaps of `gap`, a whole number of
// them around each closed contour so the dashes meet evenly where it starts.
Path Dashed(const Path& outline, float dash, float gap) {
    Path out;
    for (const Contour& contour : outline.Flatten(0.2f)) {
        std::vector<Vec2> pts = contour.points;
        if (pts.size() < 2) continue;
        // Repeats the start so that the closing edge is measured and dashed too.
        if (contour.closed) pts.push_back(pts.front());
        std::vector<float> along(pts.size(), 0.0f);  // the length walked to each point
        for (size_t i = 1; i < pts.size(); ++i) along[i] = along[i - 1] + (pts[i] - pts[i - 1]).Length();
        const float length = along.back();
        if (!(length > 0)) continue;
        // Rounding to a whole count stretches or shrinks dash and gap alike. A length of 104 with
        // dash 6 and gap 4 gives 10.4, so 10 dashes with a period of 10.4, of which 6.24 is drawn.
        const int count = std::max(1, static_cast<int>(std::lround(length / (dash + gap))));
        const float period = length / static_cast<float>(count);
        const float on = period * dash / (dash + gap);
        auto pointAt = [&](size_t segment, float s) {
            const float span = along[segment + 1] - along[segment];
            // A repeated point gives a span of zero, which must not be divided by.
            return span > 0 ? Lerp(pts[segment], pts[segment + 1], (s - along[segment]) / span) : pts[segment];
        };
        // Kept from dash to dash, since positions only grow and the contour is walked once. The +
        // 2 in the loops below keeps segment + 1 a valid index for pointAt.
        size_t segment = 0;
        for (int k = 0; k < count; ++k) {
            const float from = k * period, to = from + on;
            while (segment + 2 < pts.size() && along[segment + 1] <= from) ++segment;
            // Each dash is its own open sub-path, so the stroke caps both ends. Points passed on
            // the way to its end are added, so the dash bends with the outline.
            out.MoveTo(pointAt(segment, from));
            while (segment + 2 < pts.size() && along[segment + 1] < to) out.LineTo(pts[++segment]);
            out.LineTo(pointAt(segment, to));
        }
    }
    return out;
}

}  // namespace

Image DrawWastePlace(const CardTheme& theme, int widthPx, int heightPx) {
    const auto size = UsableSize(widthPx, heightPx);
    if (!size) return {};
    const int w = size->width, h = size->height;
    Image image(w, h);
    Canvas canvas(image);
    const CardLayout l = MakeCardLayout(w, h, theme);
    const float line = PlaceLine(w);
    // Round caps reach half a line past each end, so a dash of 2.6 lines shows as about 3.6 and a
    // gap of 1.8 as about 0.8.
    canvas.Stroke(Dashed(CardShape(l, line * 0.5f), line * 2.6f, line * 1.8f), {line, LineCap::Round},
                  theme.placeOutline);

    // Three small cards fanned from a point below them: where turned cards come to rest.
    const float cardW = l.width * 0.3f, cardH = cardW * 1.4f;
    const Vec2 pivot{l.width * 0.5f, l.height * 0.5f + cardH * 0.62f};
    const float markLine = std::max(1.0f, w * 0.018f);
    for (float degrees : {-18.0f, 0.0f, 18.0f}) {
        // Read from the right: the pivot goes to the origin, the card turns, and the pivot goes
        // back. It lies 0.05 card heights below the upright card's bottom edge.
        const Affine turn = Affine::Translate(pivot.x, pivot.y) * Affine::Rotate(degrees * kPiF / 180.0f) *
                            Affine::Translate(-pivot.x, -pivot.y);
        Path card;
        card.AddRoundedRect({pivot.x - cardW * 0.5f, pivot.y - cardH * 1.05f, cardW, cardH}, cardW * 0.14f);
        const Path placed = card.Transformed(turn);
        canvas.Fill(placed, theme.placeFill);
        canvas.Stroke(placed, {markLine, LineCap::Round}, theme.placeMark);
    }
    return image;
}

Image DrawFoundationPlace(const CardTheme& theme, int widthPx, int heightPx, int suit) {
    Place p = EmptyPlace(theme, widthPx, heightPx);
    if (p.image.Empty()) return {};
    Canvas canvas(p.image);
    const CardLayout& l = p.layout;
    const bool withSuit = IsValidSuit(suit);
    // Alone, the letter spans 0.36 to 0.64 of the height and is centred. With a suit it spans 0.22
    // to 0.42, leaving room below for the symbol.
    const float letter = l.height * (withSuit ? 0.2f : 0.28f);
    const float top = l.height * (withSuit ? 0.22f : 0.36f);
    canvas.Fill(LabelPath("A", {l.width * 0.2f, top, l.width * 0.6f, letter}, RankFont()), theme.placeMark,
                FillRule::NonZero);
    if (withSuit) FillSuit(canvas, suit, Box::Centered({l.width * 0.5f, l.height * 0.64f}, l.width * 0.36f, l.width * 0.36f), theme.placeMark);
    // A plain return does not move a member out of a local, so the move is spelled out.
    return std::move(p.image);
}

Image DrawTableauPlace(const CardTheme& theme, int widthPx, int heightPx) {
    return EmptyPlace(theme, widthPx, heightPx).image;
}

Image DrawStockPlace(const CardTheme& theme, int widthPx, int heightPx) {
    Place p = EmptyPlace(theme, widthPx, heightPx);
    if (p.image.Empty()) return {};
    Canvas canvas(p.image);
    const float size = p.layout.width * 0.56f;
    DrawRecycleArrows(canvas, Box::Centered(p.layout.Center(), size, size), theme.placeMark, 0.1f);
    return std::move(p.image);
}

}  // namespace art
