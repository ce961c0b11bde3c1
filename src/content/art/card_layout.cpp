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
    // third of its height), so it is large and ends above 30 %.
    const float indexCenter = 0.135f * w;
    const float rankHeight = 0.125f * h;
    l.rankBox = {indexCenter - 0.105f * w, 0.048f * h, 0.21f * w, rankHeight};
    // On small cards the suit mark would shrink to a dot: give it a larger share.
    const float suitSize = (width < 100 ? 0.165f : 0.14f) * w;
    l.suitBox = Box::Centered({indexCenter, l.rankBox.Bottom() + 0.026f * h + suitSize * 0.5f}, suitSize, suitSize);

    // Pips keep clear of both corner indices.
    l.pipSize = 0.145f * w;
    l.pipGrid = {0.35f * w, 0.2f * h, 0.3f * w, 0.6f * h};
    const float ace = 0.46f * w;
    l.aceBox = Box::Centered(l.Center(), ace, ace);
    l.courtFrame = {0.265f * w, 0.05f * h, 0.47f * w, 0.9f * h};
    return l;
}

Path CardShape(const CardLayout& layout, float inset) {
    Path p;
    p.AddRoundedRect(layout.Bounds().Inset(inset), std::max(0.0f, layout.radius - inset));
    return p;
}

}  // namespace art
