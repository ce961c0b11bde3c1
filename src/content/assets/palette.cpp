/*
 * Builds the interface's full colour set for one theme number. The HUD, button and icon colours
 * are copied from the card art's theme, and the rest come from one of two literal sets. It returns
 * a fresh value and keeps no state, so each piece drawn in ui_pieces.cpp can ask for its own copy.
 */
#include "content/assets/palette.h"

#include "content/art/card_theme.h"
#include "content/art/paint.h"

namespace content {

UiPalette PaletteFor(int theme) {
    const art::CardTheme t = art::MakeTheme(theme);
    UiPalette p;
    p.text = t.hudTextColor;
    p.band = t.hudBandColor;
    p.secondary = t.buttonColor;
    p.secondaryText = t.buttonTextColor;
    p.icon = t.iconColor;
    // Only 1 picks the pale set; any other number, say 2, falls to the dark green one, the same
    // split PieceSpriteName makes. A new field of UiPalette needs a value in both branches.
    if (theme == 1) {
        p.mutedText = Color::FromHex(0x8E4B6E);
        p.panelTop = Color::FromHex(0xFFFBFD, 0.97f);
        p.panelBottom = Color::FromHex(0xFCEAF3, 0.97f);
        p.panelBorder = Color::FromHex(0xE05C97, 0.85f);
        // Deep enough for white words on it and for its own words on the panel.
        p.primary = Color::FromHex(0xB8286A);
        p.primaryText = Color::White();
        p.trackOff = Color::FromHex(0xD9C4D3);
        p.knob = Color::White();
        p.dim = Color::FromHex(0x5A2A50, 0.22f);
        p.backdrop = Color::FromHex(0xF6C9DD);
    } else {
        p.mutedText = Color::FromHex(0xCFE3D6);
        p.panelTop = Color::FromHex(0x1C5A37, 0.97f);
        p.panelBottom = Color::FromHex(0x0F3A22, 0.97f);
        p.panelBorder = Color::FromHex(0xC9A94F, 0.9f);
        p.primary = Color::FromHex(0xE2BF5C);
        p.primaryText = Color::FromHex(0x142A1C);
        p.trackOff = Color::FromHex(0x4E6B5A);
        p.knob = Color::FromHex(0xFBF8F0);
        p.dim = Color(0, 0, 0, 0.32f);
        p.backdrop = Color::FromHex(0x0F4A2A);
    }
    return p;
}

}  // namespace content
