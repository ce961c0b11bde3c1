#pragma once
// A seedable source of uniform random integers. The generator (PCG32) and the way a range
// is drawn are our own, so a seed gives the same deal on every machine and library.

#include <cstdint>

class Random {
public:
    explicit Random(uint64_t seed = 0x853c49e6748fea9bULL) { Seed(seed); }
    void Seed(uint64_t seed);
    uint32_t Next();
    // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    float Value01();  // uniform in [0, 1)

private:
    uint64_t state_ = 0;
    uint64_t inc_ = 0;
};
