/*
 * Draws a card face from the blank card upwards: background and border, the index in two opposite
 * corners, then the middle, chosen by rank. The positions come from one layout computed for the
 * final pixel size. The canvas transform is set just for the second index and must be back to
 * identity before the middle is drawn.
 */
#include "content/art/card_face.h"

#include <string>

#include "content/art/canvas.h"
#include "content/art/card_layout.h"
#include "content/art/court_design.h"
#include "content/art/glyphs.h"
#include "content/art/pip_layout.h"
#include "content/art/rank_label.h"
#include "content/art/suits.h"
#include "platform/log.h"

namespace art {

namespace {

void DrawBlankFace(Canvas& canvas, const CardLayout& layout, const CardTheme& theme) {
    // The face colour stays flat for the first 55% of the height, then shades towards the bottom;
    // on a card 196 high that starts near 108.
    canvas.Fill(CardShape(layout),
                Paint::Linear({0, 0}, {0, layout.height}, {{0, theme.faceColor}, {0.55f, theme.faceColor}, {1, theme.faceShade}}));
    canvas.Stroke(CardShape(layout, layout.border * 0.5f), {layout.border, LineCap::Round}, theme.borderColor);
}

void DrawCornerIndex(Canvas& canvas, const CardLayout& layout, int suit, int rank, Color ink, const OutlineFont* font) {
    // Under the nonzero rule a contour wound against the one around it stays a hole, as font
    // outlines do for the openings in letters and digits.
    canvas.Fill(RankLabelPath(rank, layout.rankBox, font), ink, FillRule::NonZero);
    canvas.Fill(SuitPath(suit, layout.suitBox), ink);
}

void DrawPips(Canvas& canvas, const CardLayout& layout, int suit, int rank, Color ink) {
    const Box& g = layout.pipGrid;
    for (const PipSpot& spot : PipSpots(rank)) {
        // u and v are fractions of the pip grid. On a card 140 wide the grid starts at 49 and is
        // 42 wide, so u = 0.5 lands at 70, the middle.
        const Vec2 c{g.x + g.w * spot.u, g.y + g.h * spot.v};
        Path pip = SuitPath(suit, Box::Centered(c, layout.pipSize, layout.pipSize));
        // Turning about the pip's own centre flips it without moving it.
        if (spot.upsideDown) pip = pip.Transformed(Affine::HalfTurnAround(c));
        canvas.Fill(pip, ink);
    }
}

void DrawAce(Canvas& canvas, const CardLayout& layout, int suit, Color ink, const CardTheme& theme) {
    Box box = layout.aceBox;
    if (suit == static_cast<int>(Suit::Spade)) {
        // The ace of spades is the deck's showpiece: larger, inside a fine ring.
        box = Box::Centered(layout.Center(), box.w * 1.15f, box.h * 1.15f);
        Path ring;
        // Uses the enlarged box: on a card 140 wide that is about 74, giving a ring of radius 52
        // that fits inside the card.
        ring.AddCircle(layout.Center(), box.w * 0.7f);
        canvas.Stroke(ring, {std::max(1.0f, layout.width * 0.008f), LineCap::Round}, WithAlpha(theme.king.frame, 0.7f));
    }
    // The shadow's drop of 3% is already in this box, so the offset passed to DropShadow is zero.
    const Box shade = {box.x, box.y + box.h * 0.03f, box.w, box.h};
    canvas.DropShadow(SuitPath(suit, shade), layout.width * 0.02f, {0, 0}, WithAlpha(ink, 0.18f));
    canvas.Fill(SuitPath(suit, box), Paint::Linear({0, box.y}, {0, box.Bottom()}, Lighter(ink, 0.18f), ink));
}

}  // namespace

Image DrawCardFace(int suit, int rank, int widthPx, int heightPx, const CardTheme& theme) {
    const auto size = UsableSize(widthPx, heightPx);
    if (!size) return {};
    const int w = size->width, h = size->height;
    Image image(w, h);
    Canvas canvas(image);
    const CardLayout layout = MakeCardLayout(w, h, theme);
    DrawBlankFace(canvas, layout, theme);
    // Checked after the blank face is drawn, so the caller still gets a card, and before suit or
    // rank is used to look up ink, label or pips.
    if (!IsValidSuit(suit) || !IsValidRank(rank)) {
        Log::Warning("Card art: no face for suit " + std::to_string(suit) + " rank " + std::to_string(rank));
        return image;
    }

    const Color ink = SuitInk(theme, suit);
    const OutlineFont* font = RankFont();
    DrawCornerIndex(canvas, layout, suit, rank, ink, font);
    // Turned about the card's centre, the top-left boxes land in the bottom-right corner, so both
    // indices share one set of positions.
    canvas.SetTransform(Affine::HalfTurnAround(layout.Center()));
    DrawCornerIndex(canvas, layout, suit, rank, ink, font);
    canvas.SetTransform(Affine::Identity());

    if (rank == 1) DrawAce(canvas, layout, suit, ink, theme);
    else if (rank <= 10) DrawPips(canvas, layout, suit, rank, ink);
    else DrawCourtDesign(canvas, suit, rank, layout.courtFrame, theme);
    return image;
}

}  // namespace art
