#pragma once
// Turns a path's centre line into the outline of a stroke of some width, as a union of
// pieces (segment bands, joins and caps) to fill with FillRule::Union.

#include "content/art/path.h"

namespace art {

enum class LineCap { Butt, Round, Square };

struct StrokeStyle {
    float width = 1;
    LineCap cap = LineCap::Round;
};

Path StrokeOutline(const Path& centerLine, const StrokeStyle& style, float tolerance = 0.1f);

}  // namespace art
