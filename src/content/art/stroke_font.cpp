/*
 * Writes text as thick strokes without a font file. CenterLines gives each known character as thin
 * lines on a unit grid. StrokeTextPath sets them side by side with a moving pen, scales the row to
 * the wanted height and passes it to StrokeOutline for thickness. Stroking comes after scaling, so
 * the stroke width and the curve tolerance are in final units.
 */
#include "content/art/stroke_font.h"

#include "content/art/stroker.h"
#include "platform/math_constants.h"

namespace art {

namespace {

constexpr float kGlyphWidth = 0.6f;  // in cap heights
constexpr float kGap = 0.16f;

// Centre lines on a grid where the cap height is 1 and y runs from 0 (top) to 1 (baseline).
Path CenterLines(char c) {
    Path p;
    switch (c) {
        case 'A':
            p.MoveTo({0, 1}).LineTo({0.3f, 0}).LineTo({0.6f, 1});
            p.MoveTo({0.12f, 0.64f}).LineTo({0.48f, 0.64f});
            break;
        case '0': p.AddEllipse({0.3f, 0.5f}, 0.28f, 0.5f); break;
        case '1':
            p.MoveTo({0.1f, 0.2f}).LineTo({0.34f, 0}).LineTo({0.34f, 1});
            p.MoveTo({0.08f, 1}).LineTo({0.58f, 1});
            break;
        case '2':
            p.ArcTo({0.3f, 0.28f}, 0.27f, kPiF * 1.05f, kPiF * 2.2f);
            p.LineTo({0.02f, 1}).LineTo({0.6f, 1});
            break;
        case '3':
            // No MoveTo stands between the two arcs, so a short line joins them at the waist, from
            // (0.3, 0.51) to (0.3, 0.48).
            p.ArcTo({0.3f, 0.26f}, 0.25f, kPiF * 1.1f, kPiF * 2.5f);
            p.ArcTo({0.3f, 0.74f}, 0.26f, -kPiF * 0.5f, kPiF * 0.9f);
            break;
        case '4': p.MoveTo({0.45f, 1}).LineTo({0.45f, 0}).LineTo({0.0f, 0.7f}).LineTo({0.6f, 0.7f}); break;
        case '5':
            p.MoveTo({0.56f, 0}).LineTo({0.1f, 0}).LineTo({0.06f, 0.46f});
            p.ArcTo({0.3f, 0.69f}, 0.3f, -kPiF * 0.75f, kPiF * 0.85f);
            break;
        case '6':
            p.AddCircle({0.3f, 0.7f}, 0.29f);
            p.MoveTo({0.52f, 0.03f}).QuadTo({0.02f, 0.12f}, {0.02f, 0.7f});
            break;
        case '7': p.MoveTo({0, 0}).LineTo({0.6f, 0}).LineTo({0.2f, 1}); break;
        case '8':
            p.AddCircle({0.3f, 0.25f}, 0.23f);
            p.AddCircle({0.3f, 0.73f}, 0.27f);
            break;
        case '9':
            p.AddCircle({0.3f, 0.3f}, 0.29f);
            p.MoveTo({0.58f, 0.3f}).QuadTo({0.58f, 0.88f}, {0.08f, 0.97f});
            break;
        case 'J':
            p.MoveTo({0.2f, 0}).LineTo({0.5f, 0}).LineTo({0.5f, 0.72f});
            // Angle 0 puts the arc's start on the end of the stem; the hook then runs under and up
            // to the left.
            p.ArcTo({0.28f, 0.72f}, 0.22f, 0, kPiF);
            break;
        case 'Q':
            p.AddEllipse({0.3f, 0.48f}, 0.29f, 0.48f);
            p.MoveTo({0.36f, 0.72f}).LineTo({0.62f, 1.06f});
            break;
        case 'K':
            p.MoveTo({0.02f, 0}).LineTo({0.02f, 1});
            p.MoveTo({0.58f, 0}).LineTo({0.04f, 0.6f});
            p.MoveTo({0.22f, 0.4f}).LineTo({0.6f, 1});
            break;
        default: break;
    }
    return p;
}

}  // namespace

Path StrokeTextPath(const std::string& text, float capHeight, float* advance) {
    Path lines;
    float pen = 0;
    for (char c : text) {
        const Path glyph = CenterLines(c);
        // Unknown characters are skipped before the pen moves, so they leave no hole.
        if (glyph.Empty()) continue;
        lines.Append(glyph, Affine::Translate(pen, 0));
        pen += kGlyphWidth + kGap;
    }
    // The gap after the last character does not count: for 10 the pen ends at 1.52 and the width
    // is 1.36 cap heights.
    const float width = pen > 0 ? pen - kGap : 0;
    if (advance != nullptr) *advance = width * capHeight;
    // Half the stroke sits outside the grid: squeeze the grid so the ink is capHeight tall.
    constexpr float kWeight = 0.17f;
    // With capHeight 117 the scale is 100 and the stroke 17 wide: centre lines run from -108.5 to
    // -8.5, and the ink from -117 to 0.
    const float s = capHeight / (1 + kWeight);
    const Affine place = Affine::Translate(kWeight * 0.5f * s, -capHeight + kWeight * 0.5f * s) * Affine::Scale(s, s);
    return StrokeOutline(lines.Transformed(place), {kWeight * s, LineCap::Round});
}

}  // namespace art
