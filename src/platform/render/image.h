#pragma once
// A picture in memory: RGBA, 8 bits a channel, straight (not premultiplied) alpha,
// rows from the top.

#include <cstdint>
#include <string>
#include <vector>

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static Color FromHex(uint32_t rgb, float alpha = 1);  // 0xRRGGBB
    uint32_t ToRGBA8() const;                            // r in the lowest byte
    bool operator==(const Color&) const = default;
};

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4

    Image() = default;
    Image(int w, int h, Color fill = {0, 0, 0, 0});

    bool Empty() const { return width <= 0 || height <= 0; }
    uint8_t* At(int x, int y) { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
    const uint8_t* At(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
    Color Get(int x, int y) const;
    void Set(int x, int y, Color c);
    // Draws src over this picture at (x, y) with alpha blending.
    void Blit(const Image& src, int x, int y);

    bool WritePng(const std::string& path) const;
};
