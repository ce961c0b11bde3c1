#pragma once
// Everything a theme needs on the table, drawn at one card size and named, ready for
// the atlas packer: the 52 faces, the back, the empty places and the icons.

#include <string>
#include <vector>

#include "content/art/atlas_packer.h"
#include "content/art/card_theme.h"
#include "content/art/icons.h"

namespace art {

struct ArtSizes {
    int cardWidth = 140;
    int cardHeight = 196;
    int iconSize = 96;
};

// Names are "<theme>/face_<suit>_<rank>", "<theme>/back", "<theme>/place_foundation",
// "<theme>/place_tableau", "<theme>/place_stock" and "<theme>/icon_<icon>".
std::string FaceName(const CardTheme& theme, int suit, int rank);
std::string BackName(const CardTheme& theme);
std::string PlaceName(const CardTheme& theme, const std::string& place);  // foundation, tableau, stock
std::string IconEntryName(const CardTheme& theme, IconKind kind);

std::vector<NamedImage> DrawThemeArt(const CardTheme& theme, const ArtSizes& sizes = {});

}  // namespace art
