#pragma once
// Antialiased scan conversion: how much of each pixel an outline covers, computed
// exactly from the signed area that each edge sweeps in its row (no supersampling).

#include <vector>

#include "content/art/geometry.h"
#include "content/art/path.h"

namespace art {

enum class FillRule {
    NonZero,  // contours walked the other way round cut holes (font outlines)
    Union,    // every contour adds, whatever its direction (shapes built from parts)
};

// Coverage (0..1) of the pixels in a rectangle of the target; outside it is 0.
struct CoverageMask {
    int x0 = 0, y0 = 0;
    int width = 0, height = 0;
    std::vector<float> alpha;  // width * height, rows from the top

    bool Empty() const { return width <= 0 || height <= 0; }
    float At(int x, int y) const {
        x -= x0;
        y -= y0;
        if (x < 0 || y < 0 || x >= width || y >= height) return 0;
        return alpha[static_cast<size_t>(y) * width + x];
    }
    float Sum() const;
};

// Covers the path within the target rectangle [0, clipWidth) x [0, clipHeight). `margin`
// grows the mask around the outline (room for a blur).
CoverageMask Rasterize(const Path& path, int clipWidth, int clipHeight, FillRule rule = FillRule::Union,
                       int margin = 0, float tolerance = 0.1f);
CoverageMask Rasterize(const std::vector<Contour>& contours, int clipWidth, int clipHeight, FillRule rule,
                       int margin = 0);

}  // namespace art
