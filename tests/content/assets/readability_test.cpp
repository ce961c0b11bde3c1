// Every text and card index of both themes against what lies behind it, and the edge of a
// card against the table, measured on the pixels the art code draws, with the contrast
// ratio of the accessibility guidelines: 4.5:1 for text, 3:1 for an edge.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "content/art/card_face.h"
#include "content/art/card_layout.h"
#include "content/art/card_theme.h"
#include "content/art/contrast.h"
#include "content/art/table_background.h"
#include "content/assets/palette.h"
#include "content/assets/ui_pieces.h"

using namespace art;
using content::Piece;

namespace {

struct Look {
    int theme;
    FaceOptions faces;
};

std::string Describe(const Look& look) {
    return std::string(look.theme == 1 ? "Candy" : "Default") + (look.faces.fourColourSuits ? ", four colours" : "") +
           (look.faces.largeIndices ? ", large indices" : "");
}

std::vector<Look> AllLooks() {
    std::vector<Look> looks;
    for (int theme = 0; theme < 2; ++theme)
        for (bool four : {false, true})
            for (bool large : {false, true}) looks.push_back({theme, {four, large}});
    return looks;
}

// The lightest and the darkest colour of the table as drawn: whatever a card, a band or
// a button lies on is between them.
std::vector<Color> TableExtremes(const CardTheme& theme) {
    const Image table = DrawTableBackground(theme, 180, 320);
    Color lightest = table.Get(0, 0), darkest = lightest;
    for (int y = 0; y < table.height; ++y) {
        for (int x = 0; x < table.width; ++x) {
            const Color c = table.Get(x, y);
            if (RelativeLuminance(c) > RelativeLuminance(lightest)) lightest = c;
            if (RelativeLuminance(c) < RelativeLuminance(darkest)) darkest = c;
        }
    }
    return {lightest, darkest};
}

// The colours of a piece's inside (clear of its rounded corners, rim and shadow), each
// laid over every backdrop colour.
std::vector<Color> PieceInside(Piece piece, int theme, const std::vector<Color>& backdrops) {
    const float scale = 1.0f;
    const Image image = content::DrawWholePiece(piece, theme, scale);
    const content::PieceSize& size = content::SizeOf(piece);
    const int pad = static_cast<int>(size.pad * scale);
    const int inset = static_cast<int>(std::min(size.width, size.height) * 0.25f);
    std::map<uint32_t, Color> seen;
    for (int y = pad + inset; y < image.height - pad - inset; ++y) {
        for (int x = pad + inset; x < image.width - pad - inset; x += 2) {
            const Color c = image.Get(x, y);
            for (const Color& back : backdrops) {
                const Color seenColor = Over(c, back);
                seen.emplace(seenColor.ToRGBA8(), seenColor);
            }
        }
    }
    std::vector<Color> out;
    for (const auto& [key, c] : seen) out.push_back(c);
    return out;
}

float WorstContrast(Color text, const std::vector<Color>& behind) {
    float worst = 21;
    for (const Color& c : behind) worst = std::min(worst, ContrastRatio(Over(text, c), c));
    return worst;
}

// A corner index as printed: the commonest colour of its ink against the commonest colour
// of the paper around it, in the box that holds the rank and the suit.
float IndexContrast(const Image& face, Box box) {
    const int x0 = std::max(0, static_cast<int>(box.x) - 1), y0 = std::max(0, static_cast<int>(box.y) - 1);
    const int x1 = std::min(face.width, static_cast<int>(box.Right()) + 2);
    const int y1 = std::min(face.height, static_cast<int>(box.Bottom()) + 2);
    float lo = 1, hi = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const float l = RelativeLuminance(face.Get(x, y));
            lo = std::min(lo, l);
            hi = std::max(hi, l);
        }
    const float middle = (lo + hi) * 0.5f;
    std::map<uint32_t, int> ink, paper;
    std::map<uint32_t, Color> colours;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const Color c = face.Get(x, y);
            colours[c.ToRGBA8()] = c;
            ++(RelativeLuminance(c) < middle ? ink : paper)[c.ToRGBA8()];
        }
    auto commonest = [&](const std::map<uint32_t, int>& counts) {
        auto best = counts.begin();
        for (auto it = counts.begin(); it != counts.end(); ++it)
            if (it->second > best->second) best = it;
        return colours[best->first];
    };
    if (ink.empty() || paper.empty()) return 1;
    return ContrastRatio(commonest(ink), commonest(paper));
}

// The edge of a card lying on a plain table colour: the best step from the table to the
// card's outer pixels (its border line or its face), across the middle of the left side
// and of the top.
float EdgeContrast(const Image& face, int border, Color table) {
    constexpr int kMargin = 4;
    Image scene(face.width + 2 * kMargin, face.height + 2 * kMargin, table);
    scene.Blit(face, kMargin, kMargin);
    float across = 1, down = 1;
    for (int i = 0; i <= border + 2; ++i) {
        across = std::max(across, ContrastRatio(scene.Get(kMargin + i, kMargin + face.height / 2), table));
        down = std::max(down, ContrastRatio(scene.Get(kMargin + face.width / 2, kMargin + i), table));
    }
    return std::min(across, down);
}

struct CardSize {
    int w, h;
};
// A phone's card and a desktop's.
constexpr CardSize kCardSizes[] = {{64, 90}, {140, 196}};

}  // namespace

TEST(Readability, CardIndicesStandOutFromThePaperInEveryLook) {
    for (const Look& look : AllLooks()) {
        const CardTheme theme = MakeTheme(look.theme, look.faces);
        for (const CardSize& size : kCardSizes) {
            const CardLayout layout = MakeCardLayout(size.w, size.h, theme);
            const Box top = {layout.rankBox.x, layout.rankBox.y, std::max(layout.rankBox.w, layout.suitBox.Right() - layout.rankBox.x),
                             layout.suitBox.Bottom() - layout.rankBox.y};
            const Box bottom = {size.w - top.Right(), size.h - top.Bottom(), top.w, top.h};
            for (int suit = 1; suit <= 4; ++suit) {
                for (int rank : {1, 7, 10, 12}) {
                    const Image face = DrawCardFace(suit, rank, size.w, size.h, theme);
                    for (const Box& corner : {top, bottom}) {
                        EXPECT_GE(IndexContrast(face, corner), kTextContrast)
                            << Describe(look) << ", " << size.w << "px, suit " << suit << " rank " << rank;
                    }
                }
            }
        }
    }
}

TEST(Readability, FourColourSuitsGiveEverySuitItsOwnInk) {
    for (int t = 0; t < 2; ++t) {
        const CardTheme two = MakeTheme(t), four = MakeTheme(t, {true, false});
        std::map<uint32_t, int> inks;
        for (int suit = 1; suit <= 4; ++suit) ++inks[SuitInk(four, suit).ToRGBA8()];
        EXPECT_EQ(inks.size(), 4u) << "theme " << t;
        // Hearts and spades keep the inks they have in the two-colour deck.
        EXPECT_EQ(SuitInk(four, 2), SuitInk(two, 2));
        EXPECT_EQ(SuitInk(four, 4), SuitInk(two, 4));
        EXPECT_EQ(SuitInk(two, 3), SuitInk(two, 2));
        EXPECT_EQ(SuitInk(two, 1), SuitInk(two, 4));
        // On the faces too: the diamond's index is printed in the diamond ink.
        const CardLayout layout = MakeCardLayout(140, 196, four);
        const Image face = DrawCardFace(3, 5, 140, 196, four);
        const Color ink = SuitInk(four, 3);
        const Vec2 c = layout.suitBox.Center();
        const Color printed = face.Get(static_cast<int>(c.x), static_cast<int>(c.y));
        EXPECT_LT(ContrastRatio(printed, ink), 1.05f) << "theme " << t;
    }
}

TEST(Readability, LargeIndicesAreTallerAndStayInTheFannedStrip) {
    for (int t = 0; t < 2; ++t) {
        for (const CardSize& size : kCardSizes) {
            const CardLayout normal = MakeCardLayout(size.w, size.h, MakeTheme(t));
            const CardLayout large = MakeCardLayout(size.w, size.h, MakeTheme(t, {false, true}));
            EXPECT_GE(large.rankBox.h, normal.rankBox.h * 1.3f);
            EXPECT_GT(large.suitBox.w, normal.suitBox.w);
            // A face-up card fanned on a pile shows 0.7 of its 1.96 height.
            EXPECT_LT(large.suitBox.Bottom(), size.h * 0.7f / 1.96f);
            // Clear of the pips' left column and of the court portrait's frame.
            EXPECT_LE(std::max(large.rankBox.Right(), large.suitBox.Right()),
                      large.pipGrid.x - large.pipSize * 0.5f);
            EXPECT_LE(large.rankBox.Right(), large.courtFrame.x);
        }
    }
}

TEST(Readability, CardEdgesStandOutFromTheTable) {
    for (const Look& look : AllLooks()) {
        const CardTheme theme = MakeTheme(look.theme, look.faces);
        for (const CardSize& size : kCardSizes) {
            const Image face = DrawCardFace(2, 5, size.w, size.h, theme);
            const int border = static_cast<int>(MakeCardLayout(size.w, size.h, theme).border);
            for (const Color& table : TableExtremes(theme))
                EXPECT_GE(EdgeContrast(face, border, table), kEdgeContrast) << Describe(look) << ", " << size.w << "px";
        }
    }
}

TEST(Readability, TextsStandOutFromWhatLiesBehindThem) {
    for (int t = 0; t < 2; ++t) {
        const CardTheme theme = MakeTheme(t);
        const content::UiPalette p = content::PaletteFor(t);
        const std::vector<Color> table = TableExtremes(theme);
        std::vector<Color> band, underDialogs, backdrop{p.backdrop};
        for (const Color& c : table) {
            band.push_back(Over(p.band, c));
            underDialogs.push_back(Over(p.dim, c));
        }
        struct Case {
            const char* what;
            Color text;
            std::vector<Color> behind;
        };
        const Case cases[] = {
            {"score, time and moves on the band", p.text, band},
            {"HUD button captions", p.secondaryText, PieceInside(Piece::Button, t, table)},
            {"settings menu", p.text, PieceInside(Piece::MenuPanel, t, table)},
            {"dialog titles and rows", p.text, PieceInside(Piece::OptionsPanel, t, underDialogs)},
            {"yes/no message", p.text, PieceInside(Piece::DialogPanel, t, underDialogs)},
            {"themes dialog's \"In use\"", p.primary, PieceInside(Piece::ThemesPanel, t, underDialogs)},
            {"mode panel's subtitle", p.mutedText, PieceInside(Piece::ModePanel, t, underDialogs)},
            {"banner lines", p.mutedText, PieceInside(Piece::BannerPanel, t, underDialogs)},
            {"No, Themes", p.secondaryText, PieceInside(Piece::WideButton, t, PieceInside(Piece::DialogPanel, t, underDialogs))},
            {"Yes", p.primaryText, PieceInside(Piece::WidePrimary, t, PieceInside(Piece::DialogPanel, t, underDialogs))},
            {"theme tiles' captions", p.secondaryText,
             PieceInside(Piece::ThemeTile, t, PieceInside(Piece::ThemesPanel, t, underDialogs))},
            {"Easy and Hard", p.primaryText, PieceInside(Piece::ModeButton, t, PieceInside(Piece::ModePanel, t, underDialogs))},
            {"loading title", p.text, PieceInside(Piece::LoadingPanel, t, backdrop)},
            {"loading subtitle and message", p.mutedText, PieceInside(Piece::LoadingPanel, t, backdrop)},
        };
        for (const Case& c : cases) {
            ASSERT_FALSE(c.behind.empty()) << c.what;
            EXPECT_GE(WorstContrast(c.text, c.behind), kTextContrast) << (t == 1 ? "Candy: " : "Default: ") << c.what;
        }
    }
}
