#pragma once
// Numbers every part of the synthesiser agrees on, and the guard for settings that
// might not be numbers at all.

#include <cmath>

#include "platform/math_constants.h"

namespace synth {

inline constexpr int kSampleRate = 44100;
inline constexpr double kPi = ::kPi;
inline constexpr double kTwoPi = 2.0 * kPi;

// std::clamp passes NaN straight through; settings go through this first.
template <typename T>
T Finite(T value, T fallback) {
    return std::isfinite(value) ? value : fallback;
}

}  // namespace synth
