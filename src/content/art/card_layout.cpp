#include "content/art/card_layout.h"

namespace art {

CardLayout MakeCardLayout(int width, int height, const CardTheme& theme) {
    CardLayout l;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    l.width = w;
    l.height = h;
    l.radius = theme.cornerRadius * w;
    l.border = std::max(1.0f, theme.borderWidth * w);

    // The index must be readable in the strip a fanned card leaves visible (about a
    // third of its height), so it is large and ends above 30 %. Large indices are a third
    // taller and still end inside that strip, clear of the pips' left column.
    const bool large = theme.faces.largeIndices;
    const float indexCenter = (large ? 0.14f : 0.135f) * w;
    const float rankHeight = (large ? 0.165f : 0.125f) * h;
    const float rankWidth = (large ? 0.25f : 0.21f) * w;
    l.rankBox = {indexCenter - rankWidth * 0.5f, (large ? 0.035f : 0.048f) * h, rankWidth, rankHeight};
    // On small cards the suit mark would shrink to a dot: give it a larger share.
    const float suitSize = (large ? 0.17f : width < 100 ? 0.165f : 0.14f) * w;
    const float suitGap = (large ? 0.018f : 0.026f) * h;
    l.suitBox = Box::Centered({indexCenter, l.rankBox.Bottom() + suitGap + suitSize * 0.5f}, suitSize, suitSize);

    // Pips keep clear of both corner indices.
    l.pipSize = 0.145f * w;
    l.pipGrid = {0.35f * w, 0.2f * h, 0.3f * w, 0.6f * h};
    const float ace = 0.46f * w;
    l.aceBox = Box::Centered(l.Center(), ace, ace);
    // The portrait's frame narrows to make room beside large indices.
    l.courtFrame = large ? Box{0.285f * w, 0.05f * h, 0.43f * w, 0.9f * h} : Box{0.265f * w, 0.05f * h, 0.47f * w, 0.9f * h};
    return l;
}

Path CardShape(const CardLayout& layout, float inset) {
    Path p;
    p.AddRoundedRect(layout.Bounds().Inset(inset), std::max(0.0f, layout.radius - inset));
    return p;
}

}  // namespace art
