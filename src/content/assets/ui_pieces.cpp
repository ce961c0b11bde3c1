#include "content/assets/ui_pieces.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "content/art/canvas.h"
#include "content/art/paint.h"
#include "content/art/path.h"
#include "content/assets/palette.h"

namespace content {

namespace {

// name, width, height, shadow room, drawn for the loading screen, stretches
constexpr PieceSize kSizes[] = {
    {"button", 60, 60, 5, false, false},          {"wide", 150, 48, 5, false, true},
    {"wide-primary", 170, 50, 5, false, true},   {"mode", 170, 96, 6, false, true},
    {"close", 40, 40, 3, false, false},           {"theme-tile", 160, 214, 5, false, true},
    {"dialog-panel", 400, 250, 12, false, true}, {"options-panel", 400, 450, 12, false, true},
    {"themes-panel", 420, 330, 12, false, true}, {"mode-panel", 420, 270, 12, false, true},
    {"banner-panel", 400, 300, 12, false, true}, {"menu-panel", 250, 296, 10, false, true},
    {"loading-panel", 380, 190, 12, true, true}, {"bar-track", 300, 14, 0, true, false},
    {"bar-fill", 300, 14, 0, true, false},        {"switch-on", 58, 32, 0, false, false},
    {"switch-off", 58, 32, 0, false, false},
};
static_assert(sizeof(kSizes) / sizeof(kSizes[0]) == static_cast<size_t>(Piece::Count));

struct Look {
    Color top, bottom;
    Color border;
    float borderWidth = 0;  // points
    float radius = 0;       // points
    float shadow = 0;       // blur in points; 0: none
};

Look LookOf(Piece piece, const UiPalette& p, int theme) {
    auto plate = [&](Color c, float radius) {
        return Look{art::Lighter(c, 0.10f), c, art::WithAlpha(art::Lighter(c, 0.45f), 0.55f), 1.5f, radius, 3.5f};
    };
    auto panel = [&](float radius) { return Look{p.panelTop, p.panelBottom, p.panelBorder, 2.0f, radius, 9.0f}; };
    switch (piece) {
        case Piece::Button:
            return plate(p.secondary, 16);
        case Piece::WideButton:
            return plate(p.secondary, 24);
        case Piece::WidePrimary:
            return plate(p.primary, 25);
        case Piece::ModeButton:
            return plate(p.primary, 20);
        case Piece::CloseButton:
            return plate(p.secondary, 20);
        case Piece::ThemeTile: {
            const Color fill = theme == 1 ? art::Mix(p.panelBottom, p.primary, 0.12f) : art::Lighter(p.panelTop, 0.10f);
            return Look{art::Lighter(fill, 0.06f), fill, p.panelBorder, 1.5f, 18, 3.5f};
        }
        case Piece::DialogPanel:
        case Piece::OptionsPanel:
        case Piece::ThemesPanel:
        case Piece::ModePanel:
        case Piece::BannerPanel:
        case Piece::LoadingPanel:
            return panel(24);
        case Piece::MenuPanel:
            return panel(20);
        case Piece::BarTrack: {
            const Color track = theme == 1 ? p.trackOff : Color(0, 0, 0, 0.35f);
            return Look{track, track, {}, 0, 7, 0};
        }
        case Piece::BarFill:
            return Look{art::Lighter(p.primary, 0.25f), p.primary, {}, 0, 7, 0};
        case Piece::SwitchOn:
            return Look{art::Lighter(p.primary, 0.1f), p.primary, {}, 0, 16, 0};
        case Piece::SwitchOff:
            return Look{p.trackOff, p.trackOff, {}, 0, 16, 0};
        case Piece::Count:
            break;
    }
    return {};
}

}  // namespace

const PieceSize& SizeOf(Piece piece) {
    const int i = std::clamp(static_cast<int>(piece), 0, static_cast<int>(Piece::Count) - 1);
    return kSizes[i];
}

Vec3 PieceViewSize(Piece piece) {
    const PieceSize& s = SizeOf(piece);
    return {s.width + 2 * s.pad, s.height + 2 * s.pad, 0};
}

std::string PieceSpriteName(Piece piece, int theme) {
    return std::string("ui/") + SizeOf(piece).name + (theme == 1 ? "/candy" : "/default");
}

namespace {

struct Metrics {
    float k;   // pixels a point
    int pad;   // shadow room on every side
    int w, h;  // the shape itself
};

Metrics MetricsOf(Piece piece, float pointScale) {
    const PieceSize& s = SizeOf(piece);
    const float k = std::clamp(pointScale, 0.25f, 8.0f);
    return {k, static_cast<int>(std::lround(s.pad * k)), std::max(2, static_cast<int>(std::lround(s.width * k))),
            std::max(2, static_cast<int>(std::lround(s.height * k)))};
}

// The piece with its shape `w` by `h` pixels.
Image DrawShape(Piece piece, int theme, float k, int pad, int w, int h) {
    const UiPalette palette = PaletteFor(theme);
    const Look look = LookOf(piece, palette, theme);
    Image image(w + 2 * pad, h + 2 * pad);
    art::Canvas canvas(image);
    const art::Box box{static_cast<float>(pad), static_cast<float>(pad), static_cast<float>(w), static_cast<float>(h)};
    const float radius = std::min(look.radius * k, std::min(box.w, box.h) * 0.5f);
    art::Path shape;
    shape.AddRoundedRect(box, radius);

    if (look.shadow > 0 && pad > 0) {
        const float blur = std::min(look.shadow * k, static_cast<float>(pad) * 0.6f);
        canvas.DropShadow(shape, blur, {0, blur * 0.45f}, Color(0, 0, 0, theme == 1 ? 0.18f : 0.35f));
    }
    canvas.Fill(shape, art::Paint::Linear({0, box.y}, {0, box.Bottom()}, look.top, look.bottom));
    if (look.borderWidth > 0) {
        const float bw = std::max(1.0f, look.borderWidth * k);
        art::Path rim;
        rim.AddRoundedRect(box.Inset(bw * 0.5f), std::max(0.0f, radius - bw * 0.5f));
        canvas.Stroke(rim, {bw, art::LineCap::Round}, look.border);
    }
    if (piece == Piece::SwitchOn || piece == Piece::SwitchOff) {
        const float r = box.h * 0.5f - 3 * k;
        const float cx = piece == Piece::SwitchOn ? box.Right() - box.h * 0.5f : box.x + box.h * 0.5f;
        art::Path knob;
        knob.AddCircle({cx, box.y + box.h * 0.5f}, r);
        canvas.DropShadow(knob, 1.5f * k, {0, 1.0f * k}, Color(0, 0, 0, 0.25f));
        canvas.Fill(knob, palette.knob);
    }
    return image;
}

// The largest difference of a channel between two rows of a picture.
int RowDifference(const Image& image, int a, int b) {
    int worst = 0;
    const uint8_t* rowA = image.At(0, a);
    const uint8_t* rowB = image.At(0, b);
    for (size_t i = 0; i < static_cast<size_t>(image.width) * 4; ++i) worst = std::max(worst, std::abs(rowA[i] - rowB[i]));
    return worst;
}

// The rows kept of a picture: `end` at the top and at the bottom, and between them the
// middle's gradient, sampled at evenly spaced rows. A renderer that copies whole texels
// (SDL's software one) shows each kept row as a step, so they are close enough that a
// step never changes a channel by more than one level; two rows alone would show the
// top colour down to the bottom end and a dark band there.
Image KeepEndRows(const Image& whole, int end) {
    const int first = end, last = whole.height - 1 - end;
    const int middle = std::clamp(RowDifference(whole, first, last) + 1, 2, last - first + 1);
    Image out(whole.width, 2 * end + middle);
    const size_t rowBytes = static_cast<size_t>(whole.width) * 4;
    auto copyRow = [&](int from, int to) { std::copy_n(whole.At(0, from), rowBytes, out.At(0, to)); };
    for (int y = 0; y < end; ++y) {
        copyRow(y, y);
        copyRow(whole.height - end + y, end + middle + y);
    }
    for (int i = 0; i < middle; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(middle - 1);
        copyRow(first + static_cast<int>(std::lround(t * static_cast<float>(last - first))), end + i);
    }
    return out;
}

}  // namespace

Image DrawWholePiece(Piece piece, int theme, float pointScale) {
    const Metrics m = MetricsOf(piece, pointScale);
    return DrawShape(piece, theme, m.k, m.pad, m.w, m.h);
}

PiecePicture DrawPiece(Piece piece, int theme, float pointScale) {
    const Metrics m = MetricsOf(piece, pointScale);
    if (!SizeOf(piece).stretches) return {DrawShape(piece, theme, m.k, m.pad, m.w, m.h)};

    // A stretching piece is alike along its middle once past its rounded corner, the reach
    // of the shadow's blur (and its drop) and a little room: each end keeps that much. Down
    // the middle only the fill's gradient changes, evenly, so a few of its rows stand for all.
    const Look look = LookOf(piece, PaletteFor(theme), theme);
    const float cornerRadius = std::min(look.radius * m.k, std::min(m.w, m.h) * 0.5f);
    const float blur = look.shadow > 0 && m.pad > 0 ? std::min(look.shadow * m.k, m.pad * 0.6f) : 0.0f;
    const int end = m.pad + static_cast<int>(std::ceil(cornerRadius + blur * 1.95f)) + 3;
    const bool narrower = 2 * end + 2 < m.w + 2 * m.pad;
    const bool shorter = 2 * end + 2 < m.h + 2 * m.pad;
    if (!narrower) return {DrawShape(piece, theme, m.k, m.pad, m.w, m.h)};
    PiecePicture picture;
    picture.slice = end;
    picture.image = DrawShape(piece, theme, m.k, m.pad, 2 * (end - m.pad) + 2, m.h);
    if (shorter) {
        picture.fullHeight = picture.image.height;
        picture.sliceRows = end;
        picture.image = KeepEndRows(picture.image, end);
    }
    return picture;
}

}  // namespace content
