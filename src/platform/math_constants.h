#pragma once
// Pi, once, in the two precisions the code uses (C++20's <numbers> is not in every
// standard library we build with).

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr float kPiF = static_cast<float>(kPi);
