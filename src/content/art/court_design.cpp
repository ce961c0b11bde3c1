#include "content/art/court_design.h"

#include <algorithm>
#include <cmath>

#include "content/art/suits.h"

namespace art {

namespace {

constexpr float kPi = 3.14159265f;

enum class Court { Jack, Queen, King };

// The upper half of a portrait is designed in units of the frame's width: x from 0 to 1
// across, y from 0 at the top of the frame down to `tall` at its middle. The lower half
// is the same drawing turned half round.
class Half {
public:
    // `grow` enlarges the drawing about the top of the frame's centre line.
    Half(Canvas& canvas, const Box& frame, const CardTheme& theme, float grow = 1.0f)
        : canvas_(canvas),
          place_(Affine::Translate(frame.x, frame.y) * Affine::Scale(frame.w, frame.w) *
                 Affine::Translate(0.5f, 0.0f) * Affine::Scale(grow, grow) * Affine::Translate(-0.5f, 0.0f)),
          unit_(frame.w * grow),
          tall_(frame.h * 0.5f / (frame.w * grow)),
          line_(theme.courtLine),
          lineWidth_(std::max(0.6f, frame.w * 0.018f)) {}

    float Tall() const { return tall_; }

    // Filled and outlined.
    void Shape(const Path& p, const Paint& paint) const {
        const Path placed = p.Transformed(place_);
        canvas_.Fill(placed, paint);
        canvas_.Stroke(placed, {lineWidth_, LineCap::Round}, line_);
    }
    void Fill(const Path& p, const Paint& paint) const { canvas_.Fill(p.Transformed(place_), paint); }
    // A line `width` units wide (never thinner than the outline).
    void Line(const Path& p, float width, const Paint& paint) const {
        canvas_.Stroke(p.Transformed(place_), {std::max(lineWidth_, width * unit_), LineCap::Round}, paint);
    }
    // A line with the outline around it, so it stands out on any colour.
    void OutlinedLine(const Path& p, float width, const Paint& paint) const {
        canvas_.Stroke(p.Transformed(place_), {std::max(lineWidth_, width * unit_) + 2 * lineWidth_, LineCap::Round},
                       line_);
        Line(p, width, paint);
    }
    Color Ink() const { return line_; }

private:
    Canvas& canvas_;
    Affine place_;
    float unit_;
    float tall_;
    Color line_;
    float lineWidth_;
};

Path Circle(Vec2 c, float r) {
    Path p;
    p.AddCircle(c, r);
    return p;
}

Path Ellipse(Vec2 c, float rx, float ry) {
    Path p;
    p.AddEllipse(c, rx, ry);
    return p;
}

Path Segment(Vec2 a, Vec2 b) {
    Path p;
    p.MoveTo(a).LineTo(b);
    return p;
}

// ---- the figure, from the back to the front

void DrawRobe(const Half& h, Court court, Color robe, const CourtPalette& pal, const CardTheme& theme, int suit) {
    const float t = h.Tall() + 0.05f;  // a little past the middle: the clip trims it
    Path body;
    body.MoveTo({-0.05f, t});
    body.LineTo({-0.05f, 1.0f});
    body.CubicTo({0.06f, 0.86f}, {0.22f, 0.80f}, {0.38f, 0.785f});
    body.LineTo({0.62f, 0.785f});
    body.CubicTo({0.78f, 0.80f}, {0.94f, 0.86f}, {1.05f, 1.0f});
    body.LineTo({1.05f, t});
    h.Shape(body.Close(), robe);

    // The front: the king's ermine, the queen's and the jack's panel in their court's colour.
    Path front;
    front.AddPolygon({{0.39f, 0.8f}, {0.61f, 0.8f}, {0.68f, t}, {0.32f, t}});
    h.Shape(front, court == Court::King ? theme.courtLinen : pal.ornament);
    if (court == Court::King) {
        Path tails;
        for (Vec2 c : {Vec2{0.45f, 0.92f}, Vec2{0.56f, 1.0f}, Vec2{0.43f, 1.1f}, Vec2{0.57f, 1.2f}, Vec2{0.45f, 1.3f}})
            tails.AddEllipse(c, 0.014f, 0.026f);
        h.Fill(tails, h.Ink());
    } else {
        Path buttons;
        for (float y : {0.93f, 1.06f, 1.19f}) buttons.AddCircle({0.5f, y}, 0.028f);
        h.Shape(buttons, theme.courtGold);
    }
    // Gold braid down both edges of the front and along the shoulders.
    h.Line(Segment({0.39f, 0.8f}, {0.32f, t}), 0.035f, theme.courtGold);
    h.Line(Segment({0.61f, 0.8f}, {0.68f, t}), 0.035f, theme.courtGold);
    // The suit embroidered on both sides of the robe.
    const Color pip = IsRedSuit(suit) ? theme.courtGold : theme.courtLinen;
    for (float x : {0.22f, 0.78f}) {
        const Path mark = SuitPath(suit, Box::Centered({x, 1.0f}, 0.13f, 0.13f));
        h.Fill(mark, pip);
    }
}

void DrawNeckAndCollar(const Half& h, Court court, const CardTheme& theme) {
    Path neck;
    neck.AddRect({0.44f, 0.64f, 0.12f, 0.18f});
    h.Fill(neck, Darker(theme.courtSkin, 0.08f));
    if (court == Court::Queen) {
        // A low neckline with a string of pearls.
        Path skin;
        skin.AddPolygon({{0.4f, 0.785f}, {0.6f, 0.785f}, {0.5f, 0.92f}});
        h.Shape(skin, theme.courtSkin);
        Path pearls;
        for (int i = 0; i <= 6; ++i) {
            const float a = kPi * (0.2f + 0.6f * i / 6.0f);
            pearls.AddCircle({0.5f + 0.11f * std::cos(a), 0.76f + 0.08f * std::sin(a)}, 0.02f);
        }
        h.Shape(pearls, theme.courtLinen);
        return;
    }
    // A white ruff: a wide flat collar with pleats.
    const Path ruff = Ellipse({0.5f, 0.8f}, 0.21f, 0.055f);
    h.Shape(ruff, theme.courtLinen);
    Path pleats;
    for (float x : {0.36f, 0.43f, 0.5f, 0.57f, 0.64f}) pleats.MoveTo({x, 0.77f}).LineTo({x, 0.83f});
    h.Line(pleats, 0.006f, WithAlpha(h.Ink(), 0.5f));
}

void DrawHairBehind(const Half& h, Court court, const CourtPalette& pal) {
    Path hair;
    switch (court) {
        case Court::King:
            hair.AddEllipse({0.5f, 0.5f}, 0.2f, 0.2f);
            break;
        case Court::Queen:
            // Long hair framing the face, down to the shoulders.
            hair.MoveTo({0.3f, 0.5f});
            hair.CubicTo({0.28f, 0.24f}, {0.72f, 0.24f}, {0.7f, 0.5f});
            hair.CubicTo({0.72f, 0.64f}, {0.78f, 0.76f}, {0.76f, 0.86f});
            hair.CubicTo({0.7f, 0.9f}, {0.64f, 0.86f}, {0.62f, 0.8f});
            hair.LineTo({0.38f, 0.8f});
            hair.CubicTo({0.36f, 0.86f}, {0.3f, 0.9f}, {0.24f, 0.86f});
            hair.CubicTo({0.22f, 0.76f}, {0.28f, 0.64f}, {0.3f, 0.5f});
            hair.Close();
            break;
        case Court::Jack:
            hair.AddEllipse({0.5f, 0.47f}, 0.185f, 0.17f);
            hair.AddCircle({0.345f, 0.6f}, 0.055f);
            hair.AddCircle({0.655f, 0.6f}, 0.055f);
            break;
    }
    h.Shape(hair, pal.hair);
}

void DrawFace(const Half& h, Court court, const CourtPalette& pal, const CardTheme& theme) {
    const Vec2 c{0.5f, 0.53f};
    h.Shape(Ellipse(c, 0.15f, 0.185f), theme.courtSkin);
    const Color ink = h.Ink();
    Path eyes;
    eyes.AddEllipse({0.445f, 0.52f}, 0.024f, 0.02f);
    eyes.AddEllipse({0.555f, 0.52f}, 0.024f, 0.02f);
    h.Fill(eyes, ink);
    Path brows;
    brows.MoveTo({0.41f, 0.48f}).QuadTo({0.445f, 0.465f}, {0.475f, 0.48f});
    brows.MoveTo({0.525f, 0.48f}).QuadTo({0.555f, 0.465f}, {0.59f, 0.48f});
    h.Line(brows, 0.012f, court == Court::King ? Darker(pal.hair, 0.35f) : Darker(pal.hair, 0.1f));
    Path nose;
    nose.MoveTo({0.5f, 0.535f}).LineTo({0.488f, 0.595f}).LineTo({0.505f, 0.6f});
    h.Line(nose, 0.008f, WithAlpha(ink, 0.7f));
    // Rosy cheeks for the young faces.
    if (court != Court::King) {
        Path cheeks;
        cheeks.AddCircle({0.415f, 0.585f}, 0.03f);
        cheeks.AddCircle({0.585f, 0.585f}, 0.03f);
        h.Fill(cheeks, Color(0.95f, 0.45f, 0.45f, 0.35f));
    }
    if (court == Court::King) {
        // A full beard under the cheeks, a moustache over it.
        Path beard;
        beard.MoveTo({0.352f, 0.53f});
        beard.CubicTo({0.33f, 0.76f}, {0.43f, 0.88f}, {0.5f, 0.93f});
        beard.CubicTo({0.57f, 0.88f}, {0.67f, 0.76f}, {0.648f, 0.53f});
        beard.CubicTo({0.62f, 0.64f}, {0.56f, 0.655f}, {0.5f, 0.65f});
        beard.CubicTo({0.44f, 0.655f}, {0.38f, 0.64f}, {0.352f, 0.53f});
        h.Shape(beard.Close(), pal.hair);
        Path curls;
        curls.MoveTo({0.42f, 0.72f}).QuadTo({0.46f, 0.8f}, {0.5f, 0.82f});
        curls.MoveTo({0.58f, 0.72f}).QuadTo({0.54f, 0.8f}, {0.5f, 0.82f});
        h.Line(curls, 0.008f, WithAlpha(ink, 0.45f));
        Path moustache;
        moustache.MoveTo({0.5f, 0.625f});
        moustache.CubicTo({0.46f, 0.6f}, {0.4f, 0.62f}, {0.39f, 0.67f});
        moustache.CubicTo({0.43f, 0.645f}, {0.47f, 0.65f}, {0.5f, 0.645f});
        moustache.CubicTo({0.53f, 0.65f}, {0.57f, 0.645f}, {0.61f, 0.67f});
        moustache.CubicTo({0.6f, 0.62f}, {0.54f, 0.6f}, {0.5f, 0.625f});
        h.Shape(moustache.Close(), Darker(pal.hair, 0.12f));
    } else if (court == Court::Queen) {
        h.Fill(Ellipse({0.5f, 0.655f}, 0.04f, 0.018f), Color::FromHex(0xC2303E));
    } else {
        Path smile;
        smile.MoveTo({0.465f, 0.65f}).QuadTo({0.5f, 0.67f}, {0.535f, 0.65f});
        h.Line(smile, 0.012f, Darker(theme.courtSkin, 0.5f));
    }
}

void DrawHeadwear(const Half& h, Court court, const CourtPalette& pal, const CardTheme& theme) {
    const Color gold = theme.courtGold;
    if (court == Court::King) {
        // A tall crown of five spikes, each with a pearl, on a jewelled band.
        Path crown;
        crown.AddPolygon({{0.3f, 0.37f},
                          {0.29f, 0.17f},
                          {0.36f, 0.27f},
                          {0.41f, 0.12f},
                          {0.46f, 0.26f},
                          {0.5f, 0.06f},
                          {0.54f, 0.26f},
                          {0.59f, 0.12f},
                          {0.64f, 0.27f},
                          {0.71f, 0.17f},
                          {0.7f, 0.37f}});
        h.Shape(crown, gold);
        Path tips;
        for (Vec2 c : {Vec2{0.29f, 0.15f}, Vec2{0.41f, 0.1f}, Vec2{0.5f, 0.045f}, Vec2{0.59f, 0.1f}, Vec2{0.71f, 0.15f}})
            tips.AddCircle(c, 0.028f);
        h.Shape(tips, theme.courtLinen);
        Path band;
        band.AddRoundedRect({0.28f, 0.31f, 0.44f, 0.075f}, 0.02f);
        h.Shape(band, Darker(gold, 0.18f));
        Path jewels;
        for (float x : {0.36f, 0.5f, 0.64f}) jewels.AddCircle({x, 0.3475f}, 0.024f);
        h.Shape(jewels, pal.jewel);
    } else if (court == Court::Queen) {
        // A lower crown of rounded arches, pearls on top.
        Path crown;
        crown.MoveTo({0.33f, 0.37f});
        crown.LineTo({0.33f, 0.25f});
        crown.QuadTo({0.38f, 0.3f}, {0.415f, 0.2f});
        crown.QuadTo({0.455f, 0.28f}, {0.5f, 0.15f});
        crown.QuadTo({0.545f, 0.28f}, {0.585f, 0.2f});
        crown.QuadTo({0.62f, 0.3f}, {0.67f, 0.25f});
        crown.LineTo({0.67f, 0.37f});
        h.Shape(crown.Close(), gold);
        Path pearls;
        for (Vec2 c : {Vec2{0.33f, 0.235f}, Vec2{0.415f, 0.185f}, Vec2{0.5f, 0.13f}, Vec2{0.585f, 0.185f},
                       Vec2{0.67f, 0.235f}})
            pearls.AddCircle(c, 0.024f);
        h.Shape(pearls, theme.courtLinen);
        Path band;
        band.AddRoundedRect({0.32f, 0.32f, 0.36f, 0.06f}, 0.02f);
        h.Shape(band, pal.ornament);
        h.Shape(Circle({0.5f, 0.35f}, 0.026f), pal.jewel);
    } else {
        // A soft cap over a brim, a long feather sweeping up behind it.
        Path feather;
        feather.MoveTo({0.56f, 0.3f});
        feather.CubicTo({0.6f, 0.12f}, {0.78f, 0.02f}, {0.97f, 0.0f});
        feather.CubicTo({0.9f, 0.14f}, {0.78f, 0.28f}, {0.56f, 0.3f});
        h.Shape(feather.Close(), pal.jewel);
        h.Line(Segment({0.6f, 0.27f}, {0.93f, 0.03f}), 0.008f, WithAlpha(h.Ink(), 0.5f));
        Path cap;
        cap.MoveTo({0.25f, 0.35f});
        cap.CubicTo({0.22f, 0.14f}, {0.5f, 0.12f}, {0.62f, 0.16f});
        cap.CubicTo({0.74f, 0.2f}, {0.78f, 0.28f}, {0.75f, 0.35f});
        h.Shape(cap.Close(), pal.ornament);
        Path brim;
        brim.AddRoundedRect({0.26f, 0.32f, 0.48f, 0.065f}, 0.03f);
        h.Shape(brim, Darker(pal.ornament, 0.3f));
        h.Shape(Circle({0.36f, 0.35f}, 0.026f), theme.courtGold);
    }
}

// What the figure holds, at its right: the king's sceptre, the queen's flower, the
// jack's spear. Its hand closes round it at the robe's shoulder.
void DrawHeldItem(const Half& h, Court court, const CourtPalette& pal, const CardTheme& theme) {
    const float bottom = h.Tall() + 0.05f;
    const float x = 0.86f;
    if (court == Court::King) {
        h.OutlinedLine(Segment({x, 0.5f}, {x, bottom}), 0.035f, theme.courtGold);
        h.Shape(Circle({x, 0.45f}, 0.055f), theme.courtGold);
        Path cross;
        cross.MoveTo({x, 0.39f}).LineTo({x, 0.31f});
        cross.MoveTo({x - 0.03f, 0.35f}).LineTo({x + 0.03f, 0.35f});
        h.OutlinedLine(cross, 0.018f, theme.courtGold);
    } else if (court == Court::Queen) {
        h.OutlinedLine(Segment({x, 0.62f}, {x, bottom}), 0.02f, Color::FromHex(0x3E8E4A));
        Path leaf;
        leaf.MoveTo({x, 0.8f}).QuadTo({x + 0.1f, 0.76f}, {x + 0.11f, 0.68f}).QuadTo({x + 0.02f, 0.7f}, {x, 0.8f});
        h.Shape(leaf.Close(), Color::FromHex(0x4FA35B));
        Path petals;
        for (int i = 0; i < 5; ++i) {
            const float a = -kPi * 0.5f + i * 2 * kPi / 5;
            petals.AddCircle({x + 0.05f * std::cos(a), 0.56f + 0.05f * std::sin(a)}, 0.042f);
        }
        h.Shape(petals, pal.jewel);
        h.Shape(Circle({x, 0.56f}, 0.025f), theme.courtGold);
    } else {
        h.OutlinedLine(Segment({x, 0.24f}, {x, bottom}), 0.028f, Color::FromHex(0x8A5A2B));
        Path head;
        head.AddPolygon({{x, 0.06f}, {x + 0.05f, 0.2f}, {x, 0.26f}, {x - 0.05f, 0.2f}});
        h.Shape(head, Color::FromHex(0xD5DCE4));
        h.Shape(Circle({x, 0.27f}, 0.022f), theme.courtGold);
    }
    Path cuff;
    cuff.AddRoundedRect({x - 0.065f, 1.03f, 0.13f, 0.045f}, 0.02f);
    h.Shape(cuff, theme.courtGold);
    h.Shape(Circle({x, 0.99f}, 0.05f), theme.courtSkin);
}

Court CourtOf(int rank) { return rank == 13 ? Court::King : rank == 12 ? Court::Queen : Court::Jack; }

const CourtPalette& PaletteOf(Court court, const CardTheme& theme) {
    switch (court) {
        case Court::King: return theme.king;
        case Court::Queen: return theme.queen;
        case Court::Jack: break;
    }
    return theme.jack;
}

// The figure a little larger than the frame's width, so the head is large and the robe's
// sides run out of the frame; what it holds and the pip stay inside.
constexpr float kFigureGrow = 1.12f;

void DrawFigure(Canvas& canvas, const Box& frame, Court court, int suit, const CardTheme& theme) {
    const CourtPalette& pal = PaletteOf(court, theme);
    const Color robe = IsRedSuit(suit) ? theme.robeRed : theme.robeBlack;
    const Half figure(canvas, frame, theme, kFigureGrow);
    DrawRobe(figure, court, robe, pal, theme, suit);
    DrawHairBehind(figure, court, pal);
    DrawNeckAndCollar(figure, court, theme);
    DrawFace(figure, court, pal, theme);
    DrawHeadwear(figure, court, pal, theme);
    const Half around(canvas, frame, theme);
    DrawHeldItem(around, court, pal, theme);
    // The suit's pip beside the head, as on a real deck.
    const Color ink = SuitInk(theme, suit);
    around.Fill(SuitPath(suit, Box::Centered({0.155f, 0.165f}, 0.22f, 0.22f)), ink);
}

// The picture turned half round: its pixels in the opposite order.
Image HalfTurned(const Image& image) {
    Image out(image.width, image.height);
    const size_t n = static_cast<size_t>(image.width) * image.height;
    for (size_t i = 0; i < n; ++i) std::copy_n(&image.pixels[i * 4], 4, &out.pixels[(n - 1 - i) * 4]);
    return out;
}

}  // namespace

void DrawCourtDesign(Canvas& canvas, int suit, int rank, const Box& frame, const CardTheme& theme) {
    if (rank < 11 || rank > 13 || !IsValidSuit(suit) || frame.Empty()) return;
    const Court court = CourtOf(rank);
    const CourtPalette& pal = PaletteOf(court, theme);
    const float fw = frame.w;
    const float radius = fw * 0.1f;
    const float rim = std::max(1.0f, fw * 0.035f);

    // The panel is lighter at both heads, so its shading reads the same either way up.
    Path panel;
    panel.AddRoundedRect(frame, radius);
    const Color light = Lighter(pal.panel, 0.45f);
    canvas.Fill(panel, Paint::Linear({0, frame.y}, {0, frame.Bottom()}, {{0, light}, {0.5f, pal.panel}, {1, light}}));
    Path inner;
    inner.AddRoundedRect(frame.Inset(fw * 0.06f), fw * 0.06f);
    canvas.Stroke(inner, {std::max(0.6f, fw * 0.01f), LineCap::Round}, WithAlpha(pal.frame, 0.45f));

    // The upper half is drawn once, on a layer of its own inside its half of the frame, and
    // laid on the card twice: as it is and turned round the card's centre. The layer sits
    // on whole pixels, so the turned copy lands exactly where a second drawing would.
    const int left = std::max(0, static_cast<int>(std::floor(frame.x)) - 1);
    const int top = std::max(0, static_cast<int>(std::floor(frame.y)) - 1);
    const int right = std::min(canvas.Width(), static_cast<int>(std::ceil(frame.Right())) + 1);
    const int middle = std::min(canvas.Height(), static_cast<int>(std::ceil(frame.y + frame.h * 0.5f)) + 1);
    if (right > left && middle > top) {
        Image layer(right - left, middle - top);
        Canvas half(layer);
        const Box local{frame.x - left, frame.y - top, frame.w, frame.h};
        Path inside;
        inside.AddRoundedRect(local.Inset(rim * 0.5f), std::max(0.0f, radius - rim * 0.5f));
        Path upper;
        upper.AddRect({0, 0, static_cast<float>(layer.width), local.y + local.h * 0.5f});
        half.ClipTo(inside);
        half.ClipTo(upper);
        DrawFigure(half, local, court, suit, theme);
        Image& card = canvas.Target();
        card.Blit(layer, left, top);
        card.Blit(HalfTurned(layer), card.width - left - layer.width, card.height - top - layer.height);
    }

    // The line between the halves and the frame over both.
    Path line;
    line.MoveTo({frame.x, frame.y + frame.h * 0.5f}).LineTo({frame.Right(), frame.y + frame.h * 0.5f});
    canvas.Stroke(line, {std::max(1.0f, fw * 0.02f), LineCap::Butt}, pal.frame);
    canvas.Stroke(panel, {rim, LineCap::Round}, pal.frame);
}

}  // namespace art
