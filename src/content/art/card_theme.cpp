/*
 * Fills a CardTheme with fixed colours and proportions for one of two looks, and picks the ink a
 * suit is printed in. MakeTheme chooses the look by number, then lays the player's face options
 * over it; the two builders leave those options off. Each call returns a new value with no shared
 * state, so a theme already built does not follow a later change of number or options. SuitInk
 * reads the options from the theme it is given, so they must be in place before the faces are
 * drawn.
 */
#include "content/art/card_theme.h"

#include "content/art/suits.h"

namespace art {

CardTheme MakeDefaultTheme() {
    CardTheme t;
    t.id = 0;
    t.name = "Default";

    t.faceColor = Color::FromHex(0xFFFDF6);
    t.faceShade = Color::FromHex(0xF4EEDD);
    t.borderColor = Color::FromHex(0x9A9484);
    // Shares of the card width: on a card 200 pixels wide the corner radius is 15 pixels and the
    // border 1.8.
    t.cornerRadius = 0.075f;
    t.borderWidth = 0.009f;
    t.redInk = Color::FromHex(0xC0141E);
    t.blackInk = Color::FromHex(0x16161C);
    t.diamondInk = Color::FromHex(0x1D4FB8);
    t.clubInk = Color::FromHex(0x0E6B3A);
    // The braces fill CourtPalette by position: panel, frame, ornament, jewel, hair. All five are
    // Colors, so a swapped pair or a reordered struct still compiles and paints the wrong part.
    t.jack = {Color::FromHex(0xE3EEF8), Color::FromHex(0x1F4E8C), Color::FromHex(0x2B6CB0), Color::FromHex(0xE8EEF6),
              Color::FromHex(0x7A4A22)};
    t.queen = {Color::FromHex(0xF6E6F1), Color::FromHex(0x7B2A7E), Color::FromHex(0xA23C9E), Color::FromHex(0xD8344A),
               Color::FromHex(0xB8862F)};
    t.king = {Color::FromHex(0xFBF0D4), Color::FromHex(0x9A6A12), Color::FromHex(0xE0A526), Color::FromHex(0xC8202C),
              Color::FromHex(0xB9B3AA)};
    // The portraits embroider the suit in courtGold on the red robe and in courtLinen on the black
    // one, so each of these pairs has to stay easy to tell apart.
    t.robeRed = Color::FromHex(0xB51C28);
    t.robeBlack = Color::FromHex(0x25304F);
    t.courtGold = Color::FromHex(0xE6B43C);
    t.courtSkin = Color::FromHex(0xF5D5B5);
    t.courtLinen = Color::FromHex(0xFBFBF7);
    t.courtLine = Color::FromHex(0x2A2026);

    t.backPattern = BackPattern::Lattice;
    t.backRim = Color::FromHex(0xFBF8F0);
    t.backBase = Color::FromHex(0x1B2A57);
    t.backPatternColor = Color::FromHex(0x3A5196);
    t.backAccent = Color::FromHex(0xC9A94F);

    t.tablePattern = TablePattern::Felt;
    t.tableCenter = Color::FromHex(0x1E7A45);
    t.tableEdge = Color::FromHex(0x0B3D22);
    t.tableNoise = 0.035f;

    // Mostly transparent white and black, so the table shows through and a change to its colours
    // shifts these too.
    t.placeOutline = Color(1, 1, 1, 0.42f);
    t.placeFill = Color(0, 0, 0, 0.12f);
    t.placeMark = Color(1, 1, 1, 0.28f);

    t.hudTextColor = Color::White();
    t.hudBandColor = Color(0, 0, 0, 0.28f);
    t.buttonColor = Color::FromHex(0x134D2C, 0.92f);
    t.buttonPressedColor = Color::FromHex(0x0C351E);
    t.buttonTextColor = Color::White();
    t.iconColor = Color::FromHex(0xF7F7F2);
    t.iconShadowColor = Color(0, 0, 0, 0.35f);

    t.shadowColor = Color(0, 0, 0, 0.38f);
    t.glowColor = Color::FromHex(0xFFF3B0, 0.9f);
    return t;
}

CardTheme MakeCandyTheme() {
    CardTheme t;
    t.id = 1;
    t.name = "Candy";

    t.faceColor = Color::FromHex(0xFFFAF0);
    t.faceShade = Color::FromHex(0xFCEFE0);
    // A berry line: the cream face alone hardly shows on the pale table.
    t.borderColor = Color::FromHex(0x9E3F73);
    t.cornerRadius = 0.1f;
    t.borderWidth = 0.013f;
    t.redInk = Color::FromHex(0xC7123F);
    t.blackInk = Color::FromHex(0x1D1526);
    t.diamondInk = Color::FromHex(0x2D4FC4);
    t.clubInk = Color::FromHex(0x0D7350);
    t.jack = {Color::FromHex(0xDDF5EE), Color::FromHex(0x1E8A78), Color::FromHex(0x33B5A0), Color::FromHex(0xFFF3D6),
              Color::FromHex(0x8A5A3A)};
    t.queen = {Color::FromHex(0xFDE4F0), Color::FromHex(0xB0307A), Color::FromHex(0xE75A9F), Color::FromHex(0xFF6F91),
               Color::FromHex(0xD08A3C)};
    t.king = {Color::FromHex(0xFFF0CF), Color::FromHex(0xB9731A), Color::FromHex(0xF2A93B), Color::FromHex(0x8E44AD),
              Color::FromHex(0xCFC6DC)};
    t.robeRed = Color::FromHex(0xE0386E);
    t.robeBlack = Color::FromHex(0x4A3A7A);
    t.courtGold = Color::FromHex(0xF7C548);
    t.courtSkin = Color::FromHex(0xFFDDC6);
    t.courtLinen = Color::FromHex(0xFFFFFF);
    t.courtLine = Color::FromHex(0x3A2440);

    t.backPattern = BackPattern::CandyStripes;
    t.backRim = Color::FromHex(0xFFFFFF);
    t.backBase = Color::FromHex(0xF7A8C8);
    t.backPatternColor = Color::FromHex(0xA8E6CF);
    t.backAccent = Color::FromHex(0xE05C97);

    t.tablePattern = TablePattern::Gradient;
    t.tableCenter = Color::FromHex(0xFAD3E4);
    t.tableEdge = Color::FromHex(0xCDB8F0);
    t.tableNoise = 0;

    // Plum instead of the Default's white, which would hardly show on this pale table.
    t.placeOutline = Color::FromHex(0x8E3B6B, 0.5f);
    t.placeFill = Color(1, 1, 1, 0.25f);
    t.placeMark = Color::FromHex(0x8E3B6B, 0.3f);

    t.hudTextColor = Color::FromHex(0x6B1F47);
    t.hudBandColor = Color(1, 1, 1, 0.35f);
    t.buttonColor = Color::FromHex(0xFFFFFF, 0.85f);
    t.buttonPressedColor = Color::FromHex(0xF3C6DA);
    t.buttonTextColor = Color::FromHex(0x6B1F47);
    t.iconColor = Color::FromHex(0x6B1F47);
    t.iconShadowColor = Color(1, 1, 1, 0.45f);

    t.shadowColor = Color::FromHex(0x5A2A50, 0.3f);
    t.glowColor = Color::FromHex(0xFFFFFF, 0.95f);
    return t;
}

CardTheme MakeTheme(int themeId, const FaceOptions& faces) {
    CardTheme theme = themeId == 1 ? MakeCandyTheme() : MakeDefaultTheme();
    // Replaces the options as a whole. A number such as 7 arrives here as Default, with id 0 and
    // not 7.
    theme.faces = faces;
    return theme;
}

// The option changes diamonds and clubs only; hearts and spades fall through to the last line. The
// court robes choose their colour without this function, so with four colours the jack of diamonds
// has a blue pip beside a red robe.
Color SuitInk(const CardTheme& theme, int suit) {
    if (theme.faces.fourColourSuits) {
        if (suit == static_cast<int>(Suit::Diamond)) return theme.diamondInk;
        if (suit == static_cast<int>(Suit::Club)) return theme.clubInk;
    }
    return IsRedSuit(suit) ? theme.redInk : theme.blackInk;
}

}  // namespace art
