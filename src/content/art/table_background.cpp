#include "content/art/table_background.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "content/art/art_size.h"
#include "content/art/paint.h"

namespace art {

namespace {

// A fixed hash of the pixel position: grain without a random source.
float Grain(int x, int y) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xffff) / 65535.0f - 0.5f;
}

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

Image DrawTableBackground(const CardTheme& theme, int widthPx, int heightPx) {
    const auto size = UsableSize(widthPx, heightPx);
    if (!size) return {};
    const int w = size->width, h = size->height;
    Image image(w, h, theme.tableEdge);
    const bool felt = theme.tablePattern == TablePattern::Felt;

    // The colour ramp is worked out once; felt looks it up by squared distance from the
    // light's centre (no square root per pixel), the gradient by position along the diagonal.
    constexpr int kSteps = 2048;
    std::vector<Color> ramp(kSteps + 1);
    for (int i = 0; i <= kSteps; ++i) {
        const float t = static_cast<float>(i) / kSteps;
        const float d = felt ? std::sqrt(t) : t;
        ramp[i] = Mix(theme.tableCenter, theme.tableEdge, felt ? d * d * (3 - 2 * d) : d);  // smooth fall-off
    }
    const float cx = w * 0.5f, cy = h * (felt ? 0.45f : 0.3f);
    const float irx = 1 / (w * 0.75f), iry = 1 / (h * 0.75f);
    const float diag = static_cast<float>(w + h);
    for (int y = 0; y < h; ++y) {
        const float dy = (y + 0.5f - cy) * iry;
        uint8_t* p = image.At(0, y);
        for (int x = 0; x < w; ++x, p += 4) {
            const float dx = (x + 0.5f - cx) * irx;
            const float d2 = dx * dx + dy * dy;
            Color c;
            if (felt) {
                c = ramp[static_cast<size_t>(std::min(d2, 1.0f) * kSteps)];
            } else {
                c = ramp[static_cast<size_t>((x + y + 1.0f) / diag * kSteps)];
                c = Lighter(c, 0.18f * std::max(0.0f, 1 - d2));  // a soft light near the top
            }
            const float g = theme.tableNoise > 0 ? theme.tableNoise * Grain(x, y) : 0.0f;
            p[0] = ToByte(c.r + g);
            p[1] = ToByte(c.g + g);
            p[2] = ToByte(c.b + g);
            p[3] = 255;
        }
    }
    return image;
}

}  // namespace art
