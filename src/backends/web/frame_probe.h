#pragma once
// A fixed amount of plain arithmetic, run in a frame by the page's benchmark beside the
// game's work: what the same frame does to work that never changes (no memory, no calls).
#include <cstdint>

uint32_t FixedProbeWork(uint32_t iterations);
