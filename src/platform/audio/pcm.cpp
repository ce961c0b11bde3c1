/*
 * Converts samples between float and 16-bit form, one at a time or by the vector, with the same
 * scale both ways.
 */
#include "platform/audio/pcm.h"

#include <algorithm>
#include <cmath>

int16_t PcmFromFloat(float sample) {
    // Checked first because clamp would let NaN through to lround, which has no meaningful result
    // for it.
    if (std::isnan(sample)) return 0;
    // Halves round away from zero: 0.5 scales to 16383.5 and becomes 16384.
    return static_cast<int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * kPcmFullScale));
}

std::vector<int16_t> PcmFromFloats(const std::vector<float>& samples) {
    std::vector<int16_t> out(samples.size());
    std::transform(samples.begin(), samples.end(), out.begin(), PcmFromFloat);
    return out;
}

float FloatFromPcm(int16_t sample) { return static_cast<float>(sample) / kPcmFullScale; }

std::vector<float> FloatsFromPcm(const std::vector<int16_t>& samples) {
    std::vector<float> out(samples.size());
    std::transform(samples.begin(), samples.end(), out.begin(), FloatFromPcm);
    return out;
}
