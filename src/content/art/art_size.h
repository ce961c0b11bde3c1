#pragma once
// The pixel sizes the art accepts: nothing for a size of zero or less, and nothing
// bigger than a texture can be.

#include <algorithm>
#include <optional>

namespace art {

// Largest side the art functions draw; bigger requests are reduced to it.
constexpr int kMaxArtSide = 4096;

struct ArtSize {
    int width = 0, height = 0;
};

// The size to draw, or nothing when either side is zero or less.
inline std::optional<ArtSize> UsableSize(int width, int height) {
    if (width <= 0 || height <= 0) return std::nullopt;
    return ArtSize{std::min(width, kMaxArtSide), std::min(height, kMaxArtSide)};
}

}  // namespace art
