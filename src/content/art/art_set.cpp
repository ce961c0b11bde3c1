/*
 * Draws a theme's table art at one set of sizes and returns it as named pictures. Names start with
 * the theme's name, so themes with different names can share an atlas without clashing, and
 * finding an entry later means calling the same name function that labelled it here.
 */
#include "content/art/art_set.h"

#include "content/art/card_back.h"
#include "content/art/card_face.h"
#include "content/art/pile_marks.h"

namespace art {

std::string FaceName(const CardTheme& theme, int suit, int rank) {
    return theme.name + "/face_" + std::to_string(suit) + "_" + std::to_string(rank);
}

std::string BackName(const CardTheme& theme) { return theme.name + "/back"; }

std::string PlaceName(const CardTheme& theme, const std::string& place) { return theme.name + "/place_" + place; }

std::string IconEntryName(const CardTheme& theme, IconKind kind) { return theme.name + "/icon_" + IconName(kind); }

std::vector<NamedImage> DrawThemeArt(const CardTheme& theme, const ArtSizes& sizes) {
    const int w = sizes.cardWidth, h = sizes.cardHeight;
    std::vector<NamedImage> out;
    // Five stands for the back and the four places, waste included. The count just saves regrowth:
    // with more pictures the vector would still grow.
    out.reserve(52 + 5 + std::size(kAllIcons));
    for (int suit = 1; suit <= 4; ++suit) {
        for (int rank = 1; rank <= 13; ++rank) out.push_back({FaceName(theme, suit, rank), DrawCardFace(suit, rank, w, h, theme)});
    }
    out.push_back({BackName(theme), DrawCardBack(theme, w, h)});
    out.push_back({PlaceName(theme, "foundation"), DrawFoundationPlace(theme, w, h)});
    out.push_back({PlaceName(theme, "tableau"), DrawTableauPlace(theme, w, h)});
    out.push_back({PlaceName(theme, "stock"), DrawStockPlace(theme, w, h)});
    out.push_back({PlaceName(theme, "waste"), DrawWastePlace(theme, w, h)});
    for (IconKind kind : kAllIcons) out.push_back({IconEntryName(theme, kind), DrawIcon(kind, theme, sizes.iconSize)});
    return out;
}

}  // namespace art
