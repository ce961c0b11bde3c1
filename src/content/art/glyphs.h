#pragma once
// Text as outlines, read from a TrueType font with stb_truetype, so that letters are
// filled, transformed and antialiased like every other shape.

#include <memory>
#include <string>

#include "content/art/path.h"

namespace art {

class OutlineFont {
public:
    ~OutlineFont();
    OutlineFont(const OutlineFont&) = delete;
    OutlineFont& operator=(const OutlineFont&) = delete;

    // Null when the file is missing or is not a font.
    static std::unique_ptr<OutlineFont> Load(const std::string& path);

    // A line of text with the pen at x 0 and the baseline at y 0 (y downwards), scaled so
    // capitals are capHeight tall; `tracking` adds space between letters, in pixels.
    // Characters outside printable ASCII are skipped.
    Path TextPath(const std::string& text, float capHeight, float tracking = 0, float* advance = nullptr) const;

private:
    struct Impl;
    explicit OutlineFont(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// DejaVu Sans Bold (or DejaVu Sans) from the system's font folders, loaded once; null
// when neither is there, with a single warning in the log.
const OutlineFont* RankFont();

}  // namespace art
