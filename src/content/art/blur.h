#pragma once
// A soft blur of a coverage mask (three box passes, close to a Gaussian): drop
// shadows and glows.

#include "content/art/coverage.h"

namespace art {

// Blurs in place; radius in pixels (about two standard deviations). The mask should
// have a margin of at least the radius so the blur is not cut off.
void BlurMask(CoverageMask& mask, float radius);

}  // namespace art
