/*
 * Derives a shadow from a picture's own alpha: the alpha becomes a mask, which is shifted, blurred
 * and filled with the shadow colour before the picture is laid on top.
 */
#include "content/art/image_effects.h"

#include <cmath>

#include "content/art/blur.h"
#include "content/art/canvas.h"

namespace art {

CoverageMask AlphaMask(const Image& image) {
    CoverageMask m;
    m.width = image.width;
    m.height = image.height;
    m.alpha.resize(static_cast<size_t>(std::max(0, image.width)) * std::max(0, image.height));
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) m.alpha[static_cast<size_t>(y) * image.width + x] = image.At(x, y)[3] / 255.0f;
    }
    return m;
}

Image WithShadow(const Image& image, float blurRadius, Vec2 offset, Color color) {
    if (image.Empty() || color.a <= 0) return image;
    CoverageMask mask = AlphaMask(image);
    // Moving the mask's origin shifts the whole shadow, in whole pixels only: an offset of 1.4
    // becomes 1.
    mask.x0 = static_cast<int>(std::lround(offset.x));
    mask.y0 = static_cast<int>(std::lround(offset.y));
    BlurMask(mask, blurRadius);
    Image out(image.width, image.height);
    Canvas canvas(out);
    canvas.FillMask(mask, color);
    out.Blit(image, 0, 0);
    return out;
}

}  // namespace art
