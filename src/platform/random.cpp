/*
 * Steps a 64-bit linear congruential state and scrambles its old value into 32 bits; ranges and
 * floats share that one sequence.
 */
#include "platform/random.h"

void Random::Seed(uint64_t seed) {
    state_ = 0;
    // Must be odd for the full 2^64 period.
    inc_ = (seed << 1u) | 1u;
    Next();
    state_ += seed;
    Next();
}

uint32_t Random::Next() {
    uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    uint32_t rot = static_cast<uint32_t>(old >> 59u);
    // The mask keeps the left shift below 32 when rot is 0.
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31));
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Rejection sampling keeps every value equally likely.
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    // For span 6 the limit is 4294967292, so the top 4 draws are rejected.
    uint64_t r;
    do {
        r = Next();
    } while (r >= limit);
    return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(r % span));
}

// 24 bits fit a float exactly, so rounding never reaches 1.
float Random::Value01() { return static_cast<float>(Next() >> 8) / 16777216.0f; }
