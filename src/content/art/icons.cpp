/*
 * Paints one button icon into a new square image and puts a shadow under it. DrawIcon has the size
 * checked, draws the pictogram for the kind in the theme's colour, and passes the result to
 * WithShadow. A new IconKind needs a case in both switches here.
 */
#include "content/art/icons.h"

#include "content/art/art_size.h"
#include "content/art/canvas.h"
#include "content/art/icon_shapes.h"
#include "content/art/image_effects.h"

namespace art {

const char* IconName(IconKind kind) {
    switch (kind) {
        case IconKind::Undo: return "undo";
        case IconKind::Hint: return "hint";
        case IconKind::Restart: return "restart";
        case IconKind::Themes: return "themes";
        case IconKind::Options: return "options";
        case IconKind::Menu: return "menu";
        case IconKind::Close: return "close";
    }
    return "unknown";
}

Image DrawIcon(IconKind kind, const CardTheme& theme, int sizePx) {
    const auto usable = UsableSize(sizePx, sizePx);
    // A size that UsableSize turns down yields an empty image, so callers must be ready for one.
    if (!usable) return {};
    const int size = usable->width;
    Image image(size, size);
    Canvas canvas(image);
    const float s = static_cast<float>(size);
    // Room around the pictogram for its shadow.
    const Box box = Box{0, 0, s, s}.Inset(s * 0.07f);
    const Paint ink(theme.iconColor);
    switch (kind) {
        case IconKind::Undo: DrawUndoArrow(canvas, box, ink); break;
        case IconKind::Hint: DrawLightBulb(canvas, box, ink); break;
        case IconKind::Restart: DrawRecycleArrows(canvas, box, ink); break;
        case IconKind::Themes: DrawPalette(canvas, box, ink); break;
        case IconKind::Options: DrawGear(canvas, box, ink); break;
        case IconKind::Menu: DrawMenuBars(canvas, box, ink); break;
        case IconKind::Close: DrawCross(canvas, box, ink); break;
    }
    // The shadow is made from the finished picture's alpha, so this comes last. At 80 pixels the
    // blur radius is 4 and the shadow sits 2 pixels lower.
    return WithShadow(image, s * 0.05f, {0, s * 0.025f}, theme.iconShadowColor);
}

}  // namespace art
