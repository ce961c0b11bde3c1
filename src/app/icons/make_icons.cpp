// quorvane_icons: the installed web page's icons, the game's own icon drawn by the program,
// written as PNG files into a folder.
//   quorvane_icons OUTDIR

#include <cstdio>
#include <string>

#include "content/art/app_icon.h"
#include "content/assets/palette.h"
#include "platform/render/image.h"

namespace {
// A maskable icon is cut to a shape of the launcher's choosing: the ground fills the square
// and the icon keeps within the middle 80%.
Image DrawMaskable(int size) {
    Image out(size, size, content::PaletteFor(0).backdrop);
    const int inner = size * 4 / 5;
    out.Blit(art::DrawAppIcon(inner), (size - inner) / 2, (size - inner) / 2);
    return out;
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
        Image image;
    } icons[] = {{"icon-192.png", art::DrawAppIcon(192)},
                 {"icon-512.png", art::DrawAppIcon(512)},
                 {"icon-maskable-512.png", DrawMaskable(512)}};
    for (const Icon& i : icons) {
        const std::string path = dir + "/" + i.name;
        if (!i.image.WritePng(path)) {
            std::fprintf(stderr, "quorvane_icons: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
