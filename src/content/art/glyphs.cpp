/*
 * Turns text into one filled outline path with the help of stb_truetype. Load reads the whole
 * file, checks its table directory, and converts each printable ASCII glyph into a path once;
 * TextPath then only scales those stored paths and lines them up along a moving pen. The font info
 * refers to the file's bytes, so Impl keeps both together for the life of the font. RankFont holds
 * one shared instance for the whole program.
 */
#include "content/art/glyphs.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/log.h"

// Static functions only: another part of the program may carry its own stb_truetype.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_truetype.h>
#pragma GCC diagnostic pop

namespace art {

namespace {

// Both ends are included, which gives 95 glyphs. A character's slot is its code minus kFirstChar,
// so 'A' (65) is in slot 33.
constexpr int kFirstChar = 32;
constexpr int kLastChar = 126;

struct Glyph {
    int index = 0;
    float advance = 0;  // font units
    Path outline;       // font units, y downwards, pen at the origin
};

std::vector<unsigned char> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads a big-endian number of at most 4 bytes. There is no range check here: the caller must know
// that at + bytes stays within d.
uint32_t ReadBig(const std::vector<unsigned char>& d, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | d[at + i];
    return v;
}

// stb_truetype trusts the file; check that the table directory and every table lie
// inside it, so a cut or damaged file is refused instead of read past its end.
bool LooksLikeWholeFont(const std::vector<unsigned char>& d) {
    if (d.size() < 12) return false;
    const uint32_t tag = ReadBig(d, 0, 4);
    if (tag != 0x00010000u && tag != 0x74727565u /* true */ && tag != 0x4F54544Fu /* OTTO */) return false;
    const size_t tables = ReadBig(d, 4, 2);
    // The header takes 12 bytes and each table record 16, so 10 tables need 172 bytes. This has to
    // hold before the loop reads the records.
    if (tables == 0 || 12 + tables * 16 > d.size()) return false;
    for (size_t i = 0; i < tables; ++i) {
        const size_t record = 12 + i * 16;
        // The sum is formed in 64 bits so that it cannot wrap: 0xFFFFFFF0 + 0x20 would come out as
        // 0x10 in 32 bits and pass the test.
        const uint64_t offset = ReadBig(d, record + 8, 4), length = ReadBig(d, record + 12, 4);
        if (offset + length > d.size()) return false;
    }
    return true;
}

Path ShapeOf(const stbtt_fontinfo& info, int glyph) {
    Path p;
    stbtt_vertex* v = nullptr;
    const int n = stbtt_GetGlyphShape(&info, glyph, &v);
    // Font units have y upwards; flip to the picture's y downwards.
    const auto pt = [](float x, float y) { return Vec2{x, -y}; };
    for (int i = 0; i < n; ++i) {
        const stbtt_vertex& s = v[i];
        switch (s.type) {
            // A move begins the next contour, so the one before it is closed first. The last
            // contour has no move after it and is closed below the loop.
            case STBTT_vmove: p.Close(); p.MoveTo(pt(s.x, s.y)); break;
            case STBTT_vline: p.LineTo(pt(s.x, s.y)); break;
            case STBTT_vcurve: p.QuadTo(pt(s.cx, s.cy), pt(s.x, s.y)); break;
            case STBTT_vcubic: p.CubicTo(pt(s.cx, s.cy), pt(s.cx1, s.cy1), pt(s.x, s.y)); break;
            default: break;
        }
    }
    p.Close();
    // stb_truetype allocated the vertices and leaves freeing them to the caller. For a glyph
    // without an outline, such as a space, v is still null, which is fine to free.
    stbtt_FreeShape(&info, v);
    return p;
}

}  // namespace

struct OutlineFont::Impl {
    // stbtt_InitFont keeps a pointer to these bytes instead of copying them, so they must not be
    // resized or released while info is in use. Kerning still reads them after loading.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float capHeight = 1;  // font units
    std::array<Glyph, kLastChar - kFirstChar + 1> glyphs;
};

OutlineFont::OutlineFont(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because destroying the unique_ptr needs the complete Impl, which the header only
// declares.
OutlineFont::~OutlineFont() = default;

std::unique_ptr<OutlineFont> OutlineFont::Load(const std::string& path) {
    auto impl = std::make_unique<Impl>();
    impl->data = ReadFile(path);
    // An unreadable file arrives as an empty vector and fails the 12-byte minimum, so it takes the
    // same way out as a damaged one.
    if (!LooksLikeWholeFont(impl->data)) return nullptr;
    if (!stbtt_InitFont(&impl->info, impl->data.data(), 0)) return nullptr;

    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // H has a flat top at cap height, so the top of its box can serve as the measure. Font units
    // have y upwards, hence y1 is the top.
    if (stbtt_GetCodepointBox(&impl->info, 'H', &x0, &y0, &x1, &y1) && y1 > 0) {
        impl->capHeight = static_cast<float>(y1);
    } else {
        // The scale for an em of 1 pixel is 1 / unitsPerEm, so the division gives 0.73 em in font
        // units: about 1495 for 2048 units per em.
        impl->capHeight = 0.73f / stbtt_ScaleForMappingEmToPixels(&impl->info, 1.0f);  // a usual cap height
    }

    for (int c = kFirstChar; c <= kLastChar; ++c) {
        Glyph& g = impl->glyphs[static_cast<size_t>(c - kFirstChar)];
        // A character the font lacks gets index 0, the font's missing-glyph shape, and is stored
        // like the others.
        g.index = stbtt_FindGlyphIndex(&impl->info, c);
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&impl->info, g.index, &advance, &bearing);
        g.advance = static_cast<float>(advance);
        g.outline = ShapeOf(impl->info, g.index);
    }
    return std::unique_ptr<OutlineFont>(new OutlineFont(std::move(impl)));
}

Path OutlineFont::TextPath(const std::string& text, float capHeight, float tracking, float* advance) const {
    Path out;
    // Pixels per font unit: capitals 1500 units tall drawn at 30 pixels give 0.02, so an advance
    // of 1400 moves the pen by 28.
    const float scale = capHeight / impl_->capHeight;
    float pen = 0;
    int previous = -1;
    for (unsigned char ch : text) {
        // A skipped character leaves `previous` alone, so the letters on either side of it are
        // kerned as neighbours.
        if (ch < kFirstChar || ch > kLastChar) continue;
        const Glyph& g = impl_->glyphs[static_cast<size_t>(ch - kFirstChar)];
        // Kerning and tracking go only between two glyphs, so the reported advance has no trailing
        // space. Index 0 is a valid glyph, which is why -1 stands for none.
        if (previous >= 0) {
            pen += stbtt_GetGlyphKernAdvance(&impl_->info, previous, g.index) * scale + tracking;
        }
        // Scaling comes first because the pen is already in pixels.
        out.Append(g.outline, Affine::Translate(pen, 0) * Affine::Scale(scale, scale));
        pen += g.advance * scale;
        previous = g.index;
    }
    if (advance != nullptr) *advance = pen;
    return out;
}

const OutlineFont* RankFont() {
    // The static is initialised once, even with several threads calling. A failed search is
    // remembered too, so the folders are not tried again.
    static const std::unique_ptr<OutlineFont> font = [] {
        static const char* const candidates[] = {
            "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
            "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
            "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf",
            "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
            "/usr/share/fonts/TTF/DejaVuSans.ttf",
            "/usr/share/fonts/dejavu/DejaVuSans.ttf",
        };
        for (const char* path : candidates) {
            if (auto f = OutlineFont::Load(path)) return f;
        }
        Log::Warning("Card art: DejaVu Sans not found; card ranks are drawn with the built-in strokes");
        return std::unique_ptr<OutlineFont>();
    }();
    return font.get();
}

}  // namespace art
