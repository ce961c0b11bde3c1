#pragma once
// A small antialiased painter over an Image: fills, strokes, shadows and a clip, with
// an optional transform for the paths that follow.

#include <vector>

#include "content/art/coverage.h"
#include "content/art/paint.h"
#include "content/art/path.h"
#include "content/art/stroker.h"
#include "platform/render/image.h"

namespace art {

class Canvas {
public:
    explicit Canvas(Image& target) : image_(target) {}

    int Width() const { return image_.width; }
    int Height() const { return image_.height; }
    Image& Target() { return image_; }

    // Applies to the paths of the calls that follow (not to paints or clips already set).
    void SetTransform(const Affine& transform) { transform_ = transform; }

    void Fill(const Path& path, const Paint& paint, FillRule rule = FillRule::Union);
    void Stroke(const Path& path, const StrokeStyle& style, const Paint& paint);
    void FillMask(const CoverageMask& mask, const Paint& paint);

    // A blurred copy of the outline's shape, moved by `offset`, under what comes next.
    void DropShadow(const Path& path, float blurRadius, Vec2 offset, Color color);

    // Later drawing only shows inside the path (intersected with any clip already set).
    void ClipTo(const Path& path, FillRule rule = FillRule::Union);
    void ResetClip() { clip_.clear(); }

private:
    void Compose(int x, int y, Color c, float coverage);

    Image& image_;
    Affine transform_;
    std::vector<float> clip_;  // empty: no clip; else width * height coverage
};

}  // namespace art
