// quorvane_icons: draws the installed page's icons with the game's own art (a card's back
// and the ace of spades) and writes them as PNG files into a folder.
//   quorvane_icons OUTDIR

#include <cstdio>
#include <string>

#include "content/art/card_back.h"
#include "content/art/card_face.h"
#include "content/art/card_theme.h"
#include "content/assets/palette.h"
#include "platform/render/image.h"

namespace {
constexpr float kCardAspect = 1.4f;  // height to width, as the game's cards

// Two cards fanned on the loading screen's colour (a plain ground keeps the files small); `cardShare` of the side is the width of a card (a maskable
// icon keeps its picture inside the middle 80%).
Image DrawIcon(int size, float cardShare) {
    const art::CardTheme theme = art::MakeTheme(0);
    Image icon(size, size, content::PaletteFor(0).backdrop);
    const int cardW = static_cast<int>(size * cardShare);
    const int cardH = static_cast<int>(cardW * kCardAspect);
    const Image back = art::DrawCardBack(theme, cardW, cardH);
    const Image ace = art::DrawCardFace(4, 1, cardW, cardH, theme);
    const int spread = cardW / 3;
    const int x = (size - cardW - spread) / 2, y = (size - cardH - spread / 2) / 2;
    icon.Blit(back, x, y);
    icon.Blit(ace, x + spread, y + spread / 2);
    return icon;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: quorvane_icons OUTDIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    struct Icon {
        const char* name;
        int size;
        float cardShare;
    } icons[] = {{"icon-192.png", 192, 0.42f}, {"icon-512.png", 512, 0.42f}, {"icon-maskable-512.png", 512, 0.3f}};
    for (const Icon& i : icons) {
        const std::string path = dir + "/" + i.name;
        if (!DrawIcon(i.size, i.cardShare).WritePng(path)) {
            std::fprintf(stderr, "quorvane_icons: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
