#include "content/art/court_design.h"

#include "content/art/rank_label.h"
#include "content/art/suits.h"

namespace art {

namespace {

// Headwear is designed on a unit box, y downwards, then mapped into its place.
Path KingCrown() {
    Path p;
    p.AddPolygon({{0, 1}, {0, 0.2f}, {0.25f, 0.55f}, {0.5f, 0.04f}, {0.75f, 0.55f}, {1, 0.2f}, {1, 1}});
    return p;
}

Path KingCrownTips() {
    Path p;
    p.AddCircle({0, 0.16f}, 0.085f);
    p.AddCircle({0.5f, 0.02f}, 0.09f);
    p.AddCircle({1, 0.16f}, 0.085f);
    return p;
}

Path QueenTiara() {
    Path p;
    p.MoveTo({0.05f, 1});
    p.LineTo({0.06f, 0.4f});
    p.QuadTo({0.18f, 0.62f}, {0.28f, 0.24f});
    p.QuadTo({0.39f, 0.5f}, {0.5f, 0.1f});
    p.QuadTo({0.61f, 0.5f}, {0.72f, 0.24f});
    p.QuadTo({0.82f, 0.62f}, {0.94f, 0.4f});
    p.LineTo({0.95f, 1});
    return p.Close();
}

Path QueenPearls() {
    Path p;
    for (Vec2 c : {Vec2{0.06f, 0.36f}, Vec2{0.28f, 0.19f}, Vec2{0.5f, 0.05f}, Vec2{0.72f, 0.19f}, Vec2{0.94f, 0.36f}}) {
        p.AddCircle(c, 0.075f);
    }
    return p;
}

Path JackCap() {
    Path p;
    // a soft dome over a brim
    p.MoveTo({0.06f, 0.84f});
    p.CubicTo({0.06f, 0.3f}, {0.3f, 0.22f}, {0.5f, 0.22f});
    p.CubicTo({0.7f, 0.22f}, {0.94f, 0.3f}, {0.94f, 0.84f});
    p.Close();
    return p;
}

Path JackFeather() {
    Path p;
    p.MoveTo({0.58f, 0.5f});
    p.CubicTo({0.62f, 0.2f}, {0.84f, 0.02f}, {1.04f, -0.04f});
    p.CubicTo({0.98f, 0.18f}, {0.84f, 0.4f}, {0.58f, 0.5f});
    return p.Close();
}

void FillOutlined(Canvas& canvas, const Path& shape, const Affine& place, Color fill, Color line, float lineWidth) {
    const Path placed = shape.Transformed(place);
    canvas.Fill(placed, fill);
    canvas.Stroke(placed, {lineWidth, LineCap::Round}, line);
}

const CourtPalette* PaletteFor(int rank, const CardTheme& theme) {
    switch (rank) {
        case 11: return &theme.jack;
        case 12: return &theme.queen;
        case 13: return &theme.king;
        default: return nullptr;
    }
}

}  // namespace

void DrawCourtHeadwear(Canvas& canvas, int rank, const Box& box, const CourtPalette& pal) {
    const Affine place = Affine::BoxToBox({0, 0, 1, 1}, box);
    const float line = std::max(1.0f, box.w * 0.035f);
    const auto unitBox = [&](float u, float v, float w, float h) {
        Path p;
        p.AddRoundedRect({u, v, w, h}, h * 0.3f);
        return p;
    };
    if (rank == 13) {
        FillOutlined(canvas, KingCrown(), place, pal.ornament, pal.frame, line);
        FillOutlined(canvas, unitBox(-0.04f, 0.74f, 1.08f, 0.26f), place, Darker(pal.ornament, 0.15f), pal.frame, line);
        FillOutlined(canvas, KingCrownTips(), place, pal.ornament, pal.frame, line);
        Path jewels;
        for (float u : {0.2f, 0.5f, 0.8f}) jewels.AddCircle({u, 0.87f}, 0.07f);
        canvas.Fill(jewels.Transformed(place), pal.jewel);
    } else if (rank == 12) {
        FillOutlined(canvas, QueenTiara(), place, pal.ornament, pal.frame, line);
        FillOutlined(canvas, unitBox(0.0f, 0.78f, 1.0f, 0.22f), place, Darker(pal.ornament, 0.2f), pal.frame, line);
        FillOutlined(canvas, QueenPearls(), place, pal.jewel, pal.frame, line * 0.8f);
        Path gem;
        gem.AddPolygon({{0.5f, 0.42f}, {0.58f, 0.58f}, {0.5f, 0.74f}, {0.42f, 0.58f}});
        FillOutlined(canvas, gem, place, pal.jewel, pal.frame, line * 0.8f);
    } else if (rank == 11) {
        FillOutlined(canvas, JackFeather(), place, pal.jewel, pal.frame, line);
        FillOutlined(canvas, JackCap(), place, pal.ornament, pal.frame, line);
        FillOutlined(canvas, unitBox(0.0f, 0.76f, 1.0f, 0.24f), place, Darker(pal.ornament, 0.3f), pal.frame, line);
        Path button;
        button.AddCircle({0.5f, 0.88f}, 0.07f);
        canvas.Fill(button.Transformed(place), pal.jewel);
    }
}

void DrawCourtDesign(Canvas& canvas, int suit, int rank, const Box& frame, const CardTheme& theme,
                     const OutlineFont* font) {
    const CourtPalette* pal = PaletteFor(rank, theme);
    if (pal == nullptr || frame.Empty()) return;
    const Color ink = IsRedSuit(suit) ? theme.redInk : theme.blackInk;
    const float fw = frame.w, fh = frame.h;

    Path panel;
    panel.AddRoundedRect(frame, fw * 0.1f);
    canvas.Fill(panel, Paint::Linear({0, frame.y}, {0, frame.Bottom()}, Lighter(pal->panel, 0.4f), pal->panel));
    canvas.Stroke(panel, {std::max(1.0f, fw * 0.035f), LineCap::Round}, pal->frame);
    Path inner;
    inner.AddRoundedRect(frame.Inset(fw * 0.075f), fw * 0.06f);
    canvas.Stroke(inner, {std::max(1.0f, fw * 0.014f), LineCap::Round}, WithAlpha(pal->frame, 0.6f));

    DrawCourtHeadwear(canvas, rank, {frame.x + fw * 0.16f, frame.y + fh * 0.085f, fw * 0.68f, fh * 0.2f}, *pal);

    const Box letterBox{frame.x + fw * 0.12f, frame.y + fh * 0.35f, fw * 0.76f, fh * 0.25f};
    canvas.Fill(RankLabelPath(rank, letterBox, font), ink, FillRule::NonZero);

    const float suitSize = std::min(fw * 0.5f, fh * 0.2f);
    FillSuit(canvas, suit, Box::Centered({frame.x + fw * 0.5f, frame.y + fh * 0.78f}, suitSize, suitSize), ink);
}

}  // namespace art
