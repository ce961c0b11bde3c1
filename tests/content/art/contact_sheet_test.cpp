// Writes every picture of the card art onto one contact sheet, for a person to look at:
//   QUORVANE_ART_DUMP=/tmp/cards.png content_tests --gtest_filter='ArtContactSheet*'
// Skipped when the variable is not set.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "content/art/card_back.h"
#include "content/art/card_face.h"
#include "content/art/card_sprites.h"
#include "content/art/icons.h"
#include "content/art/pile_marks.h"
#include "content/art/table_background.h"

using namespace art;

namespace {

constexpr int kGap = 6;

// A fanned tableau card shows 0.7 of its 1.96 height above the next one.
int FanStep(int h) { return h * 5 / 14; }

int BandHeight(int w, int h) { return 4 * (h + kGap) + h + 3 * FanStep(h) + 2 * kGap + w / 2 + 2 * kGap; }

// One theme's band: every face at a size, then backs, places and icons.
int DrawBand(Image& sheet, int top, const CardTheme& theme, int w, int h) {
    const int bandHeight = BandHeight(w, h);
    sheet.Blit(DrawTableBackground(theme, sheet.width, bandHeight), 0, top);
    int y = top + kGap;
    for (int suit = 1; suit <= 4; ++suit) {
        for (int rank = 1; rank <= 13; ++rank) sheet.Blit(DrawCardFace(suit, rank, w, h, theme), kGap + (rank - 1) * (w + kGap), y);
        y += h + kGap;
    }
    int x = kGap;
    const PaddedImage shadow = DrawCardShadow(theme, w, h, w * 0.05f);
    sheet.Blit(shadow.image, x - shadow.padding + 2, y - shadow.padding + 4);
    sheet.Blit(DrawCardBack(theme, w, h), x, y);
    x += w + kGap;
    for (int i = 0; i < 3; ++i) sheet.Blit(DrawCardBack(theme, w, h), x + i * 3, y + i * 2);  // a little stock
    x += w + 3 * kGap;
    sheet.Blit(DrawFoundationPlace(theme, w, h), x, y);
    x += w + kGap;
    sheet.Blit(DrawFoundationPlace(theme, w, h, 4), x, y);
    x += w + kGap;
    sheet.Blit(DrawTableauPlace(theme, w, h), x, y);
    x += w + kGap;
    sheet.Blit(DrawStockPlace(theme, w, h), x, y);
    x += w + kGap;
    sheet.Blit(DrawWastePlace(theme, w, h), x, y);
    x += w + 2 * kGap;
    const PaddedImage glow = DrawCardGlow(theme, w, h, w * 0.08f);
    sheet.Blit(glow.image, x - glow.padding, y - glow.padding);
    sheet.Blit(DrawCardBack(theme, w, h), x, y);
    x += w + 2 * kGap;
    // A fanned tableau run: how much of each card shows in play.
    for (int i = 0; i < 4; ++i) sheet.Blit(DrawCardFace(1 + i % 4, 13 - i, w, h, theme), x, y + i * FanStep(h));
    x += w + 2 * kGap;
    for (int i = 0; i < 3; ++i) sheet.Blit(DrawCardFace(2 + i % 3, 12 - i, w, h, theme), x + i * w / 3, y);
    y += h + 3 * FanStep(h) + 2 * kGap;
    x = kGap;
    for (IconKind kind : kAllIcons) {
        sheet.Blit(DrawIcon(kind, theme, w / 2), x, y);
        x += w / 2 + kGap;
    }
    for (IconKind kind : kAllIcons) {
        sheet.Blit(DrawIcon(kind, theme, 32), x, y);
        x += 32 + kGap;
    }
    return bandHeight;
}

}  // namespace

TEST(ArtContactSheet, DumpsEveryPictureWhenAsked) {
    const char* path = std::getenv("QUORVANE_ART_DUMP");
    if (path == nullptr || *path == '\0') GTEST_SKIP() << "set QUORVANE_ART_DUMP to a .png path to write the sheet";
    struct Size {
        int w, h;
    };
    const Size sizes[] = {{140, 196}, {70, 98}};
    // Last, the phone size again with four-colour suits and large indices.
    const Size readable = {70, 98};
    int height = 2 * BandHeight(readable.w, readable.h);
    for (const Size& s : sizes) height += 2 * BandHeight(s.w, s.h);
    Image sheet(13 * (140 + kGap) + kGap, height);
    int y = 0;
    for (const Size& s : sizes) {
        for (const CardTheme& theme : {MakeDefaultTheme(), MakeCandyTheme()}) y += DrawBand(sheet, y, theme, s.w, s.h);
    }
    for (int theme = 0; theme < 2; ++theme)
        y += DrawBand(sheet, y, MakeTheme(theme, {true, true}), readable.w, readable.h);
    ASSERT_TRUE(sheet.WritePng(path)) << path;
}
