#include "content/art/blur.h"

#include <cmath>

namespace art {

namespace {

// One running-sum box pass over `count` values spaced `step` apart.
void BoxPass(float* data, int count, int step, int r, std::vector<float>& scratch) {
    scratch.resize(count);
    for (int i = 0; i < count; ++i) scratch[i] = data[static_cast<size_t>(i) * step];
    const float norm = 1.0f / (2 * r + 1);
    float sum = 0;
    for (int i = -r; i <= r; ++i) {
        if (i >= 0 && i < count) sum += scratch[i];
    }
    for (int i = 0; i < count; ++i) {
        data[static_cast<size_t>(i) * step] = sum * norm;
        const int out = i - r, in = i + r + 1;
        if (out >= 0) sum -= scratch[out];
        if (in < count) sum += scratch[in];
    }
}

}  // namespace

void BlurMask(CoverageMask& mask, float radius) {
    if (mask.Empty() || radius <= 0.5f) return;
    // Three passes of radius r spread like a Gaussian of sigma about r.
    const int r = std::max(1, static_cast<int>(std::lround(radius / 2.0f)));
    std::vector<float> scratch;
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < mask.height; ++y) BoxPass(&mask.alpha[static_cast<size_t>(y) * mask.width], mask.width, 1, r, scratch);
        for (int x = 0; x < mask.width; ++x) BoxPass(&mask.alpha[x], mask.height, mask.width, r, scratch);
    }
}

}  // namespace art
