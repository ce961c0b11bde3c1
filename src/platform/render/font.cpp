#include "platform/render/font.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>

#include "platform/log.h"
#include "platform/render/texture.h"

// File-local, so another file may embed its own copy of the library.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#pragma GCC diagnostic pop

namespace {

constexpr int kFirstChar = 32;  // space
constexpr int kCharCount = 96;  // up to and including DEL, which draws nothing

bool ReadFile(const std::string& path, std::vector<unsigned char>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !out.empty();
}

// Next code point of a UTF-8 string; malformed bytes read as one unknown character each.
uint32_t NextCodePoint(const std::string& s, size_t& i) {
    const auto b = static_cast<unsigned char>(s[i++]);
    if (b < 0x80) return b;
    int extra = (b >= 0xf0) ? 3 : (b >= 0xe0) ? 2 : (b >= 0xc0) ? 1 : 0;
    uint32_t cp = b & (0x3f >> extra);
    if (extra == 0) return 0xfffd;
    for (; extra > 0 && i < s.size(); --extra) {
        const auto c = static_cast<unsigned char>(s[i]);
        if ((c & 0xc0) != 0x80) return 0xfffd;
        cp = (cp << 6) | (c & 0x3f);
        ++i;
    }
    return extra == 0 ? cp : 0xfffd;
}

uint32_t ReadU32(const std::vector<unsigned char>& d, size_t at) {
    return (uint32_t{d[at]} << 24) | (uint32_t{d[at + 1]} << 16) | (uint32_t{d[at + 2]} << 8) | d[at + 3];
}

// stb_truetype trusts the file; a cut or damaged table directory would have it read past
// the end of the data, so the directory is checked first.
bool TableDirectoryFits(const std::vector<unsigned char>& d, int offset) {
    if (offset < 0 || d.size() < static_cast<size_t>(offset) + 12) return false;
    const size_t base = static_cast<size_t>(offset);
    const size_t tables = (size_t{d[base + 4]} << 8) | d[base + 5];
    if (tables == 0 || d.size() < base + 12 + tables * 16) return false;
    for (size_t i = 0; i < tables; ++i) {
        const size_t record = base + 12 + i * 16;
        const uint64_t start = ReadU32(d, record + 8), length = ReadU32(d, record + 12);
        if (start + length > d.size()) return false;
    }
    return true;
}

// Characters the atlas does not hold show as a question mark, so missing text is visible.
int GlyphIndex(uint32_t cp) {
    if (cp >= static_cast<uint32_t>(kFirstChar) && cp < static_cast<uint32_t>(kFirstChar + kCharCount))
        return static_cast<int>(cp) - kFirstChar;
    return '?' - kFirstChar;
}

}  // namespace

bool Font::Load(const std::string& ttfPath, TextureRegistry& textures, float bakePixels) {
    if (!(bakePixels >= 4.0f && bakePixels <= 512.0f)) {
        Log::Warning("Font size out of range: " + std::to_string(bakePixels));
        return false;
    }
    std::vector<unsigned char> data;
    if (!ReadFile(ttfPath, data)) {
        Log::Warning("Font not found: " + ttfPath + " (text is not drawn)");
        return false;
    }
    stbtt_fontinfo info;
    const int offset = data.size() >= 16 ? stbtt_GetFontOffsetForIndex(data.data(), 0) : -1;
    if (!TableDirectoryFits(data, offset) || !stbtt_InitFont(&info, data.data(), offset)) {
        Log::Warning("Font file is damaged: " + ttfPath);
        return false;
    }

    // Two horizontal samples a pixel keep glyph edges clean at fractional pen positions.
    stbtt_packedchar packed[kCharCount];
    std::vector<unsigned char> alpha;
    int size = 256;
    bool done = false;
    for (; size <= 4096 && !done; size *= 2) {
        alpha.assign(static_cast<size_t>(size) * size, 0);
        stbtt_pack_context pack;
        if (!stbtt_PackBegin(&pack, alpha.data(), size, size, 0, 2, nullptr)) break;
        stbtt_PackSetOversampling(&pack, 2, 1);
        done = stbtt_PackFontRange(&pack, data.data(), 0, bakePixels, kFirstChar, kCharCount, packed) != 0;
        stbtt_PackEnd(&pack);
        if (done) break;
    }
    if (!done) {
        Log::Warning("Font could not be baked: " + ttfPath);
        return false;
    }

    // The packer fills rows from the top: the rows below the last glyph are cut off.
    int usedRows = 1;
    for (const stbtt_packedchar& p : packed) usedRows = std::max(usedRows, static_cast<int>(p.y1) + 1);
    coverage_.width = size;
    coverage_.height = std::min(size, usedRows);
    coverage_.alpha.assign(alpha.begin(), alpha.begin() + static_cast<std::ptrdiff_t>(size) * coverage_.height);

    const float invW = 1.0f / static_cast<float>(coverage_.width);
    const float invH = 1.0f / static_cast<float>(coverage_.height);
    for (int i = 0; i < kCharCount; ++i) {
        const stbtt_packedchar& p = packed[i];
        glyphs_[i] = {p.xoff, p.yoff, p.xoff2, p.yoff2, p.x0 * invW, p.y0 * invH, p.x1 * invW, p.y1 * invH, p.xadvance};
    }
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    const float scale = stbtt_ScaleForPixelHeight(&info, bakePixels);
    ascent_ = ascent * scale;
    descent_ = descent * scale;
    bakePixels_ = bakePixels;
    texture_ = textures.Create(coverage_.ToImage(), true);
    return true;
}

Image Font::Coverage::ToImage() const {
    Image image(width, height, Color(1, 1, 1, 0));
    for (size_t i = 0; i < alpha.size() && i * 4 + 3 < image.pixels.size(); ++i) image.pixels[i * 4 + 3] = alpha[i];
    return image;
}

float Font::MeasureWidth(const std::string& text) const {
    if (!Loaded()) return 0;
    float width = 0;
    for (size_t i = 0; i < text.size();) width += glyphs_[GlyphIndex(NextCodePoint(text, i))].advance;
    return width;
}

void Font::Layout(const std::string& text, std::vector<GlyphQuad>& out) const {
    out.clear();
    if (!Loaded()) return;
    float pen = 0;
    for (size_t i = 0; i < text.size();) {
        const Glyph& g = glyphs_[GlyphIndex(NextCodePoint(text, i))];
        if (g.x1 > g.x0 && g.y1 > g.y0)
            out.push_back({pen + g.x0, g.y0, pen + g.x1, g.y1, g.u0, g.v0, g.u1, g.v1});
        pen += g.advance;
    }
}

std::string Font::FindSystemFont(bool bold) {
    const char* file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    const char* folders[] = {"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/dejavu/",
                             "/usr/share/fonts/TTF/", "/usr/local/share/fonts/", "/usr/share/fonts/dejavu-sans-fonts/"};
    for (const char* folder : folders) {
        const std::string path = std::string(folder) + file;
        if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
            std::fclose(f);
            return path;
        }
    }
    return {};
}

Font& DefaultFont(TextureRegistry& textures, bool bold) {
    // Each registry gets its own copy of the baked atlas and keeps it (it goes with the
    // registry). The font file is read and baked once per program: the system's font does
    // not change while it runs, and the baked coverage is never written again.
    struct Baked {
        bool tried = false;
        Font font;  // its texture id means nothing; the coverage is what is kept
    };
    static Baked baked[2];

    std::unique_ptr<Font>& mine = textures.fonts_[bold ? 1 : 0];
    if (mine) return *mine;

    Baked& b = baked[bold ? 1 : 0];
    if (!b.tried) {
        b.tried = true;
        const std::string path = Font::FindSystemFont(bold);
        if (path.empty()) {
            Log::Warning(std::string("DejaVu Sans") + (bold ? " Bold" : "") + " not found: text is not drawn");
        } else {
            // Baked into a scratch registry, which goes at once: only the one-byte coverage stays.
            TextureRegistry scratch;
            b.font.Load(path, scratch);
        }
    }
    auto font = std::make_unique<Font>(b.font);
    font->coverage_ = {};  // the registry's texture has it
    if (b.font.Loaded()) font->texture_ = textures.Create(b.font.coverage_.ToImage(), true);
    mine = std::move(font);
    return *mine;
}
