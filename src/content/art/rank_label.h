#pragma once
// The rank of a card as a label: A, 2 to 10, J, Q, K.

#include <string>

#include "content/art/glyphs.h"
#include "content/art/path.h"

namespace art {

bool IsValidRank(int rank);  // 1 (ace) to 13 (king)
std::string RankText(int rank);  // empty for an unknown rank

// The label's outline in `box`: its capitals as tall as the box, the baseline at the
// box's bottom, centred across, narrowed when it would be wider than the box (the 10).
// A letter with a descender is scaled down to keep all its ink inside the box.
// Uses `font`, or the built-in strokes when it is null.
Path RankLabelPath(int rank, const Box& box, const OutlineFont* font);
// Any short text laid out the same way.
Path LabelPath(const std::string& text, const Box& box, const OutlineFont* font);

}  // namespace art
