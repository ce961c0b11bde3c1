#pragma once
// The last steps before a clip leaves the synthesiser: set its level, then a soft
// limiter that bends peaks down smoothly so nothing ever reaches full scale.

#include <vector>

namespace synth {

inline constexpr float kLimiterCeiling = 0.98f;

// Below the knee samples pass untouched; above it they bend towards the ceiling and
// never reach it. Memoryless, so a loop's seam is left as smooth as it was.
// NaN becomes silence and infinities the ceiling, so a fault upstream cannot blast.
void SoftLimit(std::vector<float>& samples, float ceiling = kLimiterCeiling, float knee = 0.8f);

// Scales the whole buffer so its RMS (or peak) is the target; silence stays silence.
void ScaleToRms(std::vector<float>& samples, float targetRms);
void ScaleToPeak(std::vector<float>& samples, float targetPeak);

// A linear fade over the last frames of an interleaved buffer, so a one-shot ends at zero.
void FadeOutEnd(std::vector<float>& samples, int channels, int frames);

}  // namespace synth
