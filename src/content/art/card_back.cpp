/*
 * Paints a card back in layers, from the rim up to the emblem in the middle. The pattern is drawn
 * larger than its panel and cut to shape by a clip, which is lifted before the lines that cover
 * the panel's edge. Measurements are shares of the card's or panel's width with lower limits in
 * pixels, so small cards keep visible lines.
 */
#include "content/art/card_back.h"

#include "content/art/art_size.h"
#include "content/art/canvas.h"
#include "content/art/card_layout.h"
#include "content/art/suits.h"

namespace art {

namespace {

// Thin diagonal lines both ways, crossing at the card's centre, and a small diamond
// on every crossing.
void DrawLattice(Canvas& canvas, const Box& area, const CardTheme& theme) {
    const float step = std::max(4.0f, area.w * 0.095f);
    const float line = std::max(0.8f, area.w * 0.014f);
    const Vec2 c = area.Center();
    // A diagonal touches the panel only while its shift d is within half of width plus height.
    // This range goes past that, and the caller's clip cuts off the rest.
    const int reach = static_cast<int>(std::ceil((area.w + area.h) / step)) + 1;
    const float half = area.w + area.h;  // long enough to cross the whole panel
    Path lines;
    for (int k = -reach; k <= reach; ++k) {
        const float d = k * step;
        lines.MoveTo({c.x + d - half, c.y - half}).LineTo({c.x + d + half, c.y + half});
        lines.MoveTo({c.x + d + half, c.y - half}).LineTo({c.x + d - half, c.y + half});
    }
    canvas.Stroke(lines, {line, LineCap::Butt}, theme.backPatternColor);

    Path knots;
    // Slightly more than the line width, so the knots stand out from the crossing lines.
    const float r = line * 1.4f;
    const int rows = static_cast<int>(std::ceil(area.h / step)) + 1;
    const int cols = static_cast<int>(std::ceil(area.w / step)) + 1;
    // Rows and columns count from the centre and go negative. In C++ an odd negative sum leaves
    // -1, which is why the test below compares with 0 and not with 1. Row 1, column 1 is a
    // crossing; row 0, column 1 lies between lines.
    for (int row = -rows; row <= rows; ++row) {
        for (int col = -cols; col <= cols; ++col) {
            // crossings sit on a grid of half steps whose coordinates add up to whole steps
            if ((row + col) % 2 != 0) continue;
            const Vec2 p{c.x + col * step * 0.5f, c.y + row * step * 0.5f};
            knots.AddPolygon({{p.x, p.y - r}, {p.x + r, p.y}, {p.x, p.y + r}, {p.x - r, p.y}});
        }
    }
    canvas.Fill(knots, Lighter(theme.backPatternColor, 0.25f));
}

void DrawStripes(Canvas& canvas, const Box& area, const CardTheme& theme) {
    const float step = std::max(6.0f, area.w * 0.22f);
    const float band = step * 0.45f;
    Path stripes;
    // Stripes lean right by the panel's full height, so the first ones start that far left of the
    // panel to cover its upper left corner. The band is 45% of the step, leaving slightly wider
    // gaps than stripes.
    for (float d = -area.h - step; d <= area.w + step; d += step) {
        stripes.AddPolygon({{area.x + d, area.Bottom()},
                            {area.x + d + area.h, area.y},
                            {area.x + d + area.h + band, area.y},
                            {area.x + d + band, area.Bottom()}});
    }
    canvas.Fill(stripes, theme.backPatternColor);
    // a sugary sheen across the top
    Path sheen;
    sheen.AddRect(area);
    canvas.Fill(sheen, Paint::Linear({0, area.y}, {0, area.Bottom()},
                                     {{0, Color(1, 1, 1, 0.35f)}, {0.45f, Color(1, 1, 1, 0)}, {1, Color(0.5f, 0.1f, 0.3f, 0.08f)}}));
}

// A little diamond medallion in the middle.
void DrawEmblem(Canvas& canvas, const CardLayout& layout, const CardTheme& theme) {
    const Vec2 c = layout.Center();
    const float s = layout.width * 0.22f;
    Path plate;
    plate.AddEllipse(c, s * 0.75f, s * 0.75f);
    // A disc in the panel's base colour gives the suit a plain ground in place of the pattern.
    canvas.Fill(plate, theme.backBase);
    canvas.Stroke(plate, {std::max(1.0f, layout.width * 0.015f), LineCap::Round}, theme.backAccent);
    const int suit = theme.backPattern == BackPattern::CandyStripes ? static_cast<int>(Suit::Heart)
                                                                     : static_cast<int>(Suit::Diamond);
    FillSuit(canvas, suit, Box::Centered(c, s * 0.8f, s * 0.8f), theme.backAccent);
}

}  // namespace

Image DrawCardBack(const CardTheme& theme, int widthPx, int heightPx) {
    const auto size = UsableSize(widthPx, heightPx);
    if (!size) return {};
    const int w = size->width, h = size->height;
    Image image(w, h);
    Canvas canvas(image);
    const CardLayout layout = MakeCardLayout(w, h, theme);

    canvas.Fill(CardShape(layout), theme.backRim);
    // A stroke is centred on its path. Moving the path in by half the border puts the line's outer
    // edge on the card's edge, where the picture would otherwise cut it.
    canvas.Stroke(CardShape(layout, layout.border * 0.5f), {layout.border, LineCap::Round}, theme.borderColor);

    // At 140 pixels wide the rim is 8.4, leaving a panel 123.2 wide.
    const float rim = std::max(2.0f, layout.width * 0.06f);
    const Box area = layout.Bounds().Inset(rim);
    Path panel;
    panel.AddRoundedRect(area, std::max(1.0f, layout.radius - rim * 0.6f));
    canvas.Fill(panel, theme.backBase);
    // Without the clip, stripes and lattice would run across the rim.
    canvas.ClipTo(panel);
    if (theme.backPattern == BackPattern::CandyStripes) DrawStripes(canvas, area, theme);
    else DrawLattice(canvas, area, theme);
    // The panel's edge line below lies half outside the panel, so the clip must be gone by then.
    canvas.ResetClip();

    Path frame;
    frame.AddRoundedRect(area.Inset(std::max(1.5f, layout.width * 0.03f)), std::max(1.0f, layout.radius - rim));
    canvas.Stroke(frame, {std::max(1.0f, layout.width * 0.012f), LineCap::Round}, theme.backAccent);
    canvas.Stroke(panel, {std::max(1.0f, layout.width * 0.01f), LineCap::Round}, Darker(theme.backBase, 0.25f));
    DrawEmblem(canvas, layout, theme);
    return image;
}

}  // namespace art
