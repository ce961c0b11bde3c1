#pragma once
// The colours of the HUD, the panels and the buttons for each theme, taken from the card
// theme where it has them. Theme 0 is Default, 1 Candy.

#include "platform/render/image.h"

namespace content {

struct UiPalette {
    Color text;       // HUD and panel text
    Color mutedText;  // secondary lines
    Color band;       // the top and bottom bands of the HUD
    Color panelTop, panelBottom, panelBorder;
    Color primary, primaryText;      // the main choice of a panel (Yes, Easy, New game)
    Color secondary, secondaryText;  // the other choices and the HUD buttons
    Color icon;
    Color trackOff, knob;  // switches and the progress bar
    Color dim;             // the veil over the table behind a dialog
    Color backdrop;        // the loading screen
};

UiPalette PaletteFor(int theme);

// The keyboard's focus, the same in both themes: a light band over a dark edge shows on
// the felt, on the pale Candy table, over cards and over panels alike.
inline constexpr uint32_t kFocusLightRgb = 0xFFD23F;
inline constexpr uint32_t kFocusDarkRgb = 0x101820;
inline constexpr uint32_t kFocusAcceptsRgb = 0x7CF29A;  // a held card fits where the ring is

}  // namespace content
