#include "content/art/rank_label.h"

#include "content/art/stroke_font.h"

namespace art {

bool IsValidRank(int rank) { return rank >= 1 && rank <= 13; }

std::string RankText(int rank) {
    switch (rank) {
        case 1: return "A";
        case 11: return "J";
        case 12: return "Q";
        case 13: return "K";
        default: return IsValidRank(rank) ? std::to_string(rank) : std::string();
    }
}

Path LabelPath(const std::string& text, const Box& box, const OutlineFont* font) {
    if (text.empty() || box.Empty()) return {};
    float width = 0;
    // Two-character labels sit a little tighter, like the 10 on a printed card.
    const float tracking = text.size() > 1 ? -0.06f * box.h : 0.0f;
    const Path raw = font != nullptr ? font->TextPath(text, box.h, tracking, &width) : StrokeTextPath(text, box.h, &width);
    // Centre the ink, not the advance, so side bearings do not push the label off centre.
    Path flat;
    for (const Contour& c : raw.Flatten(0.1f)) flat.AddPolygon(c.points);
    const Box ink = flat.Bounds();
    if (ink.Empty()) return {};
    // A letter that hangs below the baseline (J, Q) is made smaller so that all of it
    // stays in the box and clear of what sits under the label.
    const float inkTop = std::min(ink.y, -box.h), inkBottom = std::max(ink.Bottom(), 0.0f);
    const bool descends = inkBottom - inkTop > box.h * 1.03f;
    const float scale = descends ? box.h / (inkBottom - inkTop) : 1.0f;
    const float baseline = descends ? box.Bottom() - inkBottom * scale : box.Bottom();
    const float sx = std::min(scale, ink.w * scale > box.w ? box.w / ink.w : scale);
    const float cx = box.x + box.w * 0.5f;
    const Affine place = Affine::Translate(cx - (ink.x + ink.w * 0.5f) * sx, baseline) * Affine::Scale(sx, scale);
    return raw.Transformed(place);
}

Path RankLabelPath(int rank, const Box& box, const OutlineFont* font) { return LabelPath(RankText(rank), box, font); }

}  // namespace art
