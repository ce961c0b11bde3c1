#pragma once
// The palette and shapes of a visual theme: card faces and backs, the table, the
// empty places, the HUD and the buttons. The scenes read their colours from here too.

#include <string>

#include "platform/render/image.h"

namespace art {

enum class BackPattern { Lattice, CandyStripes };
enum class TablePattern { Felt, Gradient };

// The colours of one court card's portrait, so jack, queen and king differ at a glance.
struct CourtPalette {
    Color panel;     // inside the frame
    Color frame;     // the frame lines
    Color ornament;  // the front of the robe, the jack's cap
    Color jewel;     // jewels, the queen's flower, the jack's feather
    Color hair;
};

// How the faces are printed for a player who reads them more easily so: every suit in
// an ink of its own, and corner indices large enough for a phone held at arm's length.
struct FaceOptions {
    bool fourColourSuits = false;
    bool largeIndices = false;
    bool operator==(const FaceOptions&) const = default;
};

struct CardTheme {
    int id = 0;  // 0 Default, 1 Candy: the game's theme numbers
    std::string name;

    // faces
    Color faceColor;
    Color faceShade;        // a slight fall-off towards the bottom of the face
    Color borderColor;
    float cornerRadius = 0.07f;  // of the card width
    float borderWidth = 0.01f;   // of the card width, at least one pixel
    Color redInk;
    Color blackInk;
    // with four-colour suits: hearts keep the red ink, spades the black one
    Color diamondInk;
    Color clubInk;
    FaceOptions faces;
    CourtPalette jack, queen, king;
    // shared by the court portraits: the robes wear their suit's colour
    Color robeRed, robeBlack;
    Color courtGold;   // crowns, braid, the sceptre
    Color courtSkin;
    Color courtLinen;  // collars and the king's ermine
    Color courtLine;   // the fine outline around every shape

    // backs
    BackPattern backPattern = BackPattern::Lattice;
    Color backRim;      // the plain band around the pattern
    Color backBase;
    Color backPatternColor;
    Color backAccent;   // inner frame line and emblem

    // table
    TablePattern tablePattern = TablePattern::Felt;
    Color tableCenter;
    Color tableEdge;
    float tableNoise = 0;  // strength of the felt grain, 0..1

    // empty places on the table
    Color placeOutline;
    Color placeFill;
    Color placeMark;

    // HUD and buttons
    Color hudTextColor;
    Color hudBandColor;
    Color buttonColor;
    Color buttonPressedColor;
    Color buttonTextColor;
    Color iconColor;
    Color iconShadowColor;  // transparent for none

    // effects
    Color shadowColor;
    Color glowColor;
};

CardTheme MakeDefaultTheme();
CardTheme MakeCandyTheme();
// The theme for a game theme number: 1 is Candy, anything else Default.
CardTheme MakeTheme(int themeId, const FaceOptions& faces = {});

// The ink a suit is printed in (suit 1 club, 2 heart, 3 diamond, 4 spade).
Color SuitInk(const CardTheme& theme, int suit);

}  // namespace art
