#pragma once
// A tiny built-in lettering for the card ranks (A, 0-9, J, Q, K), drawn as thick
// strokes: used when no font file can be found.

#include <string>

#include "content/art/path.h"

namespace art {

// Outline of the text with the pen at x 0, the baseline at y 0, capitals capHeight
// tall. Characters it does not know are left out.
Path StrokeTextPath(const std::string& text, float capHeight, float* advance = nullptr);

}  // namespace art
