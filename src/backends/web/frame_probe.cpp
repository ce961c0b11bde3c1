#include "backends/web/frame_probe.h"

uint32_t FixedProbeWork(uint32_t iterations) {
    // xorshift32: each round depends on the one before, so it cannot be folded away.
    uint32_t x = 2463534242u;
    for (uint32_t i = 0; i < iterations; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
    }
    return x;
}
