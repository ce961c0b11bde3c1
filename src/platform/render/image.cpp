/*
 * Converts colours between floats and bytes and edits RGBA pictures in memory. Float colours go
 * through ToByte on their way into pixels, so a value out of range saturates instead of wrapping.
 * Set and Blit skip pixels that fall outside the picture, while Get checks nothing and needs
 * coordinates inside it.
 */
#include "platform/render/image.h"

#include <algorithm>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace {
// Adding 0.5 before the cast rounds to the nearest byte: 0.5 becomes 127.5, then 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

Color Color::FromHex(uint32_t rgb, float alpha) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha};
}

uint32_t Color::ToRGBA8() const {
    return uint32_t{ToByte(r)} | (uint32_t{ToByte(g)} << 8) | (uint32_t{ToByte(b)} << 16) | (uint32_t{ToByte(a)} << 24);
}

Image::Image(int w, int h, Color fill) : width(w), height(h), pixels(static_cast<size_t>(w) * h * 4) {
    const uint8_t c[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
    for (size_t i = 0; i < pixels.size(); i += 4) std::copy(c, c + 4, &pixels[i]);
}

Color Image::Get(int x, int y) const {
    const uint8_t* p = At(x, y);
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Image::Set(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    uint8_t* p = At(x, y);
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

void Image::Blit(const Image& src, int ox, int oy) {
    for (int y = 0; y < src.height; ++y) {
        const int ty = oy + y;
        if (ty < 0 || ty >= height) continue;
        for (int x = 0; x < src.width; ++x) {
            const int tx = ox + x;
            if (tx < 0 || tx >= width) continue;
            const uint8_t* s = src.At(x, y);
            uint8_t* d = At(tx, ty);
            const float sa = s[3] / 255.0f;
            const float da = d[3] / 255.0f;
            // Coverage left after the source lets part of the destination through.
            const float oa = sa + da * (1 - sa);
            for (int k = 0; k < 3; ++k) {
                // Dividing by oa turns the weighted sum back into straight colour; where both
                // pixels are transparent there is nothing to divide by. White with alpha byte 128
                // over opaque black gives 128.
                const float v = oa > 0 ? (s[k] * sa + d[k] * da * (1 - sa)) / oa : 0;
                d[k] = static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f);
            }
            d[3] = ToByte(oa);
        }
    }
}

bool Image::WritePng(const std::string& path) const {
    if (Empty()) return false;
    return stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4) != 0;
}
