#include "content/art/pile_marks.h"

#include "content/art/art_size.h"
#include "content/art/canvas.h"
#include "content/art/card_layout.h"
#include "content/art/glyphs.h"
#include "content/art/icon_shapes.h"
#include "content/art/rank_label.h"
#include "content/art/suits.h"

namespace art {

namespace {

struct Place {
    Image image;
    CardLayout layout;
};

Place EmptyPlace(const CardTheme& theme, int widthPx, int heightPx) {
    const auto size = UsableSize(widthPx, heightPx);
    if (!size) return {};
    const int w = size->width, h = size->height;
    Place p{Image(w, h), MakeCardLayout(w, h, theme)};
    Canvas canvas(p.image);
    const float line = std::max(1.0f, w * 0.022f);
    canvas.Fill(CardShape(p.layout, line * 0.5f), theme.placeFill);
    canvas.Stroke(CardShape(p.layout, line * 0.5f), {line, LineCap::Round}, theme.placeOutline);
    return p;
}

}  // namespace

Image DrawFoundationPlace(const CardTheme& theme, int widthPx, int heightPx, int suit) {
    Place p = EmptyPlace(theme, widthPx, heightPx);
    if (p.image.Empty()) return {};
    Canvas canvas(p.image);
    const CardLayout& l = p.layout;
    const bool withSuit = IsValidSuit(suit);
    const float letter = l.height * (withSuit ? 0.2f : 0.28f);
    const float top = l.height * (withSuit ? 0.22f : 0.36f);
    canvas.Fill(LabelPath("A", {l.width * 0.2f, top, l.width * 0.6f, letter}, RankFont()), theme.placeMark,
                FillRule::NonZero);
    if (withSuit) FillSuit(canvas, suit, Box::Centered({l.width * 0.5f, l.height * 0.64f}, l.width * 0.36f, l.width * 0.36f), theme.placeMark);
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
