#pragma once
// 16-bit PCM, the form clips are kept in: half the memory of float, and what the sound
// card takes. Whatever makes sound in float converts once, here.

#include <cstdint>
#include <vector>

// Full scale is +-32767, so -1 and 1 land the same distance from silence.
inline constexpr float kPcmFullScale = 32767.0f;

// Rounded to the nearest step; beyond -1..1 clamped (infinities too), NaN is silence.
int16_t PcmFromFloat(float sample);
std::vector<int16_t> PcmFromFloats(const std::vector<float>& samples);

// Back to -1..1, for code that measures or mixes a clip.
float FloatFromPcm(int16_t sample);
std::vector<float> FloatsFromPcm(const std::vector<int16_t>& samples);
