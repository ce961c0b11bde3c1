#pragma once
// The pip patterns of the number cards, as on a printed deck.

#include <vector>

namespace art {

struct PipSpot {
    float u = 0;  // 0 left column, 0.5 middle, 1 right
    float v = 0;  // 0 top row .. 1 bottom row
    bool upsideDown = false;  // pips in the lower half are printed turned round
};

// The spots for ranks 2 to 10; empty for any other rank.
std::vector<PipSpot> PipSpots(int rank);

}  // namespace art
