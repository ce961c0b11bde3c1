#pragma once
// The HUD's and panels' pictures (button plates, panels, switches, the progress bar),
// each drawn at its exact size in points times the screen's point scale, so a rounded
// corner is never stretched. Every piece exists once per theme.

#include <string>

#include "platform/render/image.h"
#include "platform/vec3.h"

namespace content {

enum class Piece {
    Button,       // a HUD button's plate
    WideButton,   // a secondary choice (No, Themes...)
    WidePrimary,  // the main choice (Yes, New game)
    ModeButton,   // Easy and Hard
    CloseButton,  // the round close button of a dialog
    ThemeTile,    // a theme's choice in the themes dialog
    DialogPanel,  // the yes/no dialog
    OptionsPanel,
    ThemesPanel,
    ModePanel,
    BannerPanel,
    MenuPanel,
    LoadingPanel,
    BarTrack,
    BarFill,
    SwitchOn,
    SwitchOff,
    Count
};

struct PieceSize {
    const char* name;
    float width, height;  // points, the piece itself
    float pad;            // points of room for the soft shadow on every side
    bool forLoading;      // drawn at once, for the loading screen
    bool stretches;       // a long plate: drawn narrow, its middle stretched when shown
};

// A piece's picture. A stretching piece is stored only a little bigger than its rounded
// corners: its ends keep `slice` columns each (and `sliceRows` rows at the top and at the
// bottom, out of the `fullHeight` it stands for); the middle between them stretches. A
// panel's middle keeps its gradient in a few evenly spaced rows, close enough that a
// renderer copying whole texels shows no step.
struct PiecePicture {
    Image image;
    int slice = 0;
    int sliceRows = 0;
    int fullHeight = 0;
};

const PieceSize& SizeOf(Piece piece);
// The size an ImageView shows the piece at, in points: the piece and its shadow room.
Vec3 PieceViewSize(Piece piece);
std::string PieceSpriteName(Piece piece, int theme);
PiecePicture DrawPiece(Piece piece, int theme, float pointScale);
// The piece as it looks on screen, every pixel drawn: what a stretched picture stands for.
Image DrawWholePiece(Piece piece, int theme, float pointScale);

}  // namespace content
