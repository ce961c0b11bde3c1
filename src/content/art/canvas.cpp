/*
 * Turns paths into pixels in three steps: the transform places the path, rasterizing gives a
 * coverage mask, and FillMask blends the paint through it. Strokes become outlines that are
 * filled, and shadows are masks blurred before they are painted, so both end in the same blending.
 * The clip is a second coverage value per pixel, multiplied in by Compose.
 */
#include "content/art/canvas.h"

#include "content/art/blur.h"

namespace art {

namespace {

// How far a flattened curve may stray from the true one, in pixels.
constexpr float kTolerance = 0.1f;

// Adding a half rounds to the nearest step: 0.5 becomes 128. The clamp comes first because
// converting an out-of-range float to a byte is undefined.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

// Blends one pixel over what is there. There is no bounds check, so x and y must lie inside the
// image.
void Canvas::Compose(int x, int y, Color c, float coverage) {
    if (!clip_.empty()) coverage *= clip_[static_cast<size_t>(y) * image_.width + x];
    const float sa = c.a * coverage;
    if (sa <= 0) return;
    uint8_t* d = image_.At(x, y);
    if (sa >= 1.0f) {  // covers completely
        d[0] = ToByte(c.r);
        d[1] = ToByte(c.g);
        d[2] = ToByte(c.b);
        d[3] = 255;
        return;
    }
    if (d[3] == 255) {  // over an opaque picture: a plain mix, no division
        const float keep = (1 - sa) * (1.0f / 255.0f);
        d[0] = ToByte(c.r * sa + d[0] * keep);
        d[1] = ToByte(c.g * sa + d[1] * keep);
        d[2] = ToByte(c.b * sa + d[2] * keep);
        return;
    }
    const float da = d[3] * (1.0f / 255.0f);
    // Colours are stored without alpha multiplied in, hence the division by the new alpha. A
    // source at 0.5 over a pixel at 0.5 gives 0.75, with two thirds of the colour from the source.
    const float oa = sa + da * (1 - sa);
    const float keep = da * (1 - sa) * (1.0f / 255.0f);
    const float inv = 1.0f / oa;
    d[0] = ToByte((c.r * sa + d[0] * keep) * inv);
    d[1] = ToByte((c.g * sa + d[1] * keep) * inv);
    d[2] = ToByte((c.b * sa + d[2] * keep) * inv);
    d[3] = ToByte(oa);
}

void Canvas::FillMask(const CoverageMask& mask, const Paint& paint) {
    // A colour that does not change along a row is worked out once per row, and fully
    // covered pixels of an opaque colour are simply written.
    const bool perRow = paint.IsSolid() || paint.ConstantAlongRows();
    for (int my = 0; my < mask.height; ++my) {
        const int y = mask.y0 + my;
        if (y < 0 || y >= image_.height) continue;
        const Color rowColor = perRow ? paint.At(0.5f, y + 0.5f) : Color();
        // A clip rules out the direct write, because that path skips Compose, where the clip is
        // applied.
        const bool opaque = perRow && rowColor.a >= 1.0f && clip_.empty();
        const uint8_t bytes[4] = {ToByte(rowColor.r), ToByte(rowColor.g), ToByte(rowColor.b), 255};
        const float* row = &mask.alpha[static_cast<size_t>(my) * mask.width];
        for (int mx = 0; mx < mask.width; ++mx) {
            const float cov = row[mx];
            // Below this, coverage changes a byte by less than half a step, which rounding would
            // drop over an opaque picture.
            if (cov <= 1.0f / 512.0f) continue;
            const int x = mask.x0 + mx;
            if (x < 0 || x >= image_.width) continue;
            if (opaque && cov >= 1.0f) {
                std::copy(bytes, bytes + 4, image_.At(x, y));
                continue;
            }
            Compose(x, y, perRow ? rowColor : paint.At(x + 0.5f, y + 0.5f), cov);
        }
    }
}

void Canvas::Fill(const Path& path, const Paint& paint, FillRule rule) {
    // Flattening happens before the transform, so the tolerance shrinks as the scale grows: at
    // scale 4 it is 0.025 units, which is 0.1 pixels once placed. The lower limit avoids dividing
    // by zero.
    const float tolerance = kTolerance / std::max(transform_.MaxScale(), 1e-3f);
    std::vector<Contour> placed = path.Flatten(tolerance);
    for (Contour& c : placed) {
        for (Vec2& p : c.points) p = transform_.Apply(p);
    }
    FillMask(Rasterize(placed, image_.width, image_.height, rule), paint);
}

void Canvas::Stroke(const Path& path, const StrokeStyle& style, const Paint& paint) {
    const float tolerance = kTolerance / std::max(transform_.MaxScale(), 1e-3f);
    // The outline is built in the path's own units and Fill transforms it, so the line width
    // scales with the shape.
    Fill(StrokeOutline(path, style, tolerance), paint, FillRule::Union);
}

void Canvas::DropShadow(const Path& path, float blurRadius, Vec2 offset, Color color) {
    const Path moved = path.Transformed(Affine::Translate(offset.x, offset.y) * transform_);
    // BlurMask runs three box passes of about half the radius. A radius of 10 spreads 15 pixels,
    // and the margin is 16.
    const int margin = static_cast<int>(std::ceil(blurRadius * 1.5f)) + 1;
    CoverageMask mask = Rasterize(moved, image_.width, image_.height, FillRule::Union, margin);
    BlurMask(mask, blurRadius);
    FillMask(mask, color);
}

void Canvas::ClipTo(const Path& path, FillRule rule) {
    const CoverageMask mask = Rasterize(path.Transformed(transform_), image_.width, image_.height, rule);
    const size_t n = static_cast<size_t>(image_.width) * image_.height;
    const bool first = clip_.empty();
    // Starting from zero hides whatever lies outside the mask's rectangle. Where clips meet,
    // coverages multiply: 0.5 inside 0.5 leaves 0.25.
    std::vector<float> next(n, 0.0f);
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) {
            const size_t i = static_cast<size_t>(y + mask.y0) * image_.width + (x + mask.x0);
            next[i] = mask.alpha[static_cast<size_t>(y) * mask.width + x] * (first ? 1.0f : clip_[i]);
        }
    }
    clip_ = std::move(next);
}

}  // namespace art
