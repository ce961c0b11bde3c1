#pragma once
// Effects on finished pictures: a soft shadow or halo made from a picture's own shape.

#include "content/art/coverage.h"
#include "content/art/geometry.h"
#include "platform/render/image.h"

namespace art {

// The picture's alpha as a coverage mask over the whole picture.
CoverageMask AlphaMask(const Image& image);

// A copy of `image` with a blurred, tinted copy of its shape under it, moved by
// `offset`. The size stays the same: leave room around the shape for the shadow.
Image WithShadow(const Image& image, float blurRadius, Vec2 offset, Color color);

}  // namespace art
