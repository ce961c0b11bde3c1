#pragma once
// Text: DejaVu Sans from the system's font package, baked once into a texture with
// stb_truetype. Without the font file the game runs on and text is not drawn (one warning).

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/image.h"

class TextureRegistry;

struct GlyphQuad {
    float x0, y0, x1, y1;  // relative to the pen, in pixels of the baked size, y downwards
    float u0, v0, u1, v1;
};

class Font {
public:
    // Bakes the printable ASCII range at bakePixels into a texture of the registry.
    bool Load(const std::string& ttfPath, TextureRegistry& textures, float bakePixels = 64.0f);
    bool Loaded() const { return texture_ != 0; }
    uint32_t Texture() const { return texture_; }
    float BakePixels() const { return bakePixels_; }
    float Ascent() const { return ascent_; }    // pixels at the baked size
    float Descent() const { return descent_; }  // negative

    // Width of a line of text at the baked size.
    float MeasureWidth(const std::string& text) const;
    // Quads of a line of text starting at pen (0, baseline 0), at the baked size.
    void Layout(const std::string& text, std::vector<GlyphQuad>& out) const;

    // The first DejaVu Sans found in the usual folders, or empty.
    static std::string FindSystemFont(bool bold = false);

private:
    friend Font& DefaultFont(TextureRegistry& textures, bool bold);
    struct Glyph {
        float x0, y0, x1, y1, u0, v0, u1, v1, advance;
    };
    // The baked glyphs, one byte a pixel: a font keeps them so that other registries get
    // their own texture without baking again.
    struct Coverage {
        int width = 0, height = 0;
        std::vector<uint8_t> alpha;
        Image ToImage() const;  // white, with the coverage as alpha
    };
    std::array<Glyph, 96> glyphs_{};
    Coverage coverage_;
    uint32_t texture_ = 0;
    float bakePixels_ = 0;
    float ascent_ = 0;
    float descent_ = 0;
};

// The fonts the engine draws TextViews with (regular and bold), loaded on first use.
Font& DefaultFont(TextureRegistry& textures, bool bold = false);
