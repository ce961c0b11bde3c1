#pragma once
// Pixel helpers shared by the art tests.

#include <cstdint>
#include <cstdlib>

#include "content/art/geometry.h"
#include "platform/render/image.h"

namespace art_test {

inline uint64_t Hash(const Image& img) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (uint8_t b : img.pixels) h = (h ^ b) * 1099511628211ull;
    return h ^ (static_cast<uint64_t>(img.width) << 32) ^ static_cast<uint64_t>(img.height);
}

inline int Alpha(const Image& img, int x, int y) { return img.At(x, y)[3]; }

// Pixels in the rectangle that differ clearly from `base` (ink on paper).
inline int InkCount(const Image& img, int x0, int y0, int x1, int y1, Color base, int threshold = 60) {
    const uint32_t b = base.ToRGBA8();
    const int br = b & 0xff, bg = (b >> 8) & 0xff, bb = (b >> 16) & 0xff;
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const uint8_t* p = img.At(x, y);
            if (std::abs(p[0] - br) + std::abs(p[1] - bg) + std::abs(p[2] - bb) > threshold) ++n;
        }
    }
    return n;
}

// Sum of absolute channel differences over a rectangle of two same-sized pictures.
inline long RegionDifference(const Image& a, const Image& b, int x0, int y0, int x1, int y1) {
    long d = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            for (int k = 0; k < 4; ++k) d += std::abs(a.At(x, y)[k] - b.At(x, y)[k]);
        }
    }
    return d;
}

inline float AlphaSum(const Image& img) {
    float s = 0;
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) s += img.At(x, y)[3] / 255.0f;
    }
    return s;
}

}  // namespace art_test
