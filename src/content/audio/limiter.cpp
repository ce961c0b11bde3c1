/*
 * Sets a finished buffer's level in place: one gain for the whole buffer, taken from its RMS or
 * peak, a linear fade over its last frames, and a bend of the peaks sample by sample. The
 * functions share no state, so the order is the caller's: scaling after SoftLimit could lift
 * samples back over the ceiling.
 */
#include "content/audio/limiter.h"

#include <algorithm>
#include <cmath>

namespace synth {

void SoftLimit(std::vector<float>& samples, float ceiling, float knee) {
    ceiling = std::clamp(ceiling, 0.01f, 1.0f);
    // Holding the knee to 99% of the ceiling keeps room above zero, as it is a divisor below.
    knee = std::clamp(knee, 0.0f, ceiling * 0.99f);
    const float room = ceiling - knee;
    for (float& s : samples) {
        if (std::isnan(s)) {
            s = 0.0f;
            continue;
        }
        // With ceiling 0.98 and knee 0.8, room is 0.18: a sample of 1.0 gives tanh(0.2 / 0.18) =
        // 0.804 and comes out near 0.945.
        const float magnitude = std::fabs(s);
        if (magnitude <= knee) continue;
        // tanh leaves the knee with slope 1 (no kink) and approaches the ceiling.
        const float bent = std::isinf(magnitude) ? room : room * std::tanh((magnitude - knee) / room);
        // tanh rounds to 1 in float for large inputs; stay a hair under the ceiling.
        const float limited = std::min(knee + bent, std::nextafter(ceiling, 0.0f));
        s = std::copysign(limited, s);
    }
}

namespace {

double SumOfSquares(const std::vector<float>& samples) {
    // Float partial sums over short runs, gathered in double: fast and still exact enough.
    constexpr size_t kRun = 1024;
    double total = 0.0;
    for (size_t at = 0; at < samples.size(); at += kRun) {
        const size_t end = std::min(samples.size(), at + kRun);
        // Eight separate sums need not wait for one another; a run's leftover samples go into lane
        // 0.
        float lanes[8] = {};
        size_t i = at;
        for (; i + 8 <= end; i += 8) {
            for (int k = 0; k < 8; ++k) lanes[k] += samples[i + k] * samples[i + k];
        }
        for (; i < end; ++i) lanes[0] += samples[i] * samples[i];
        for (float lane : lanes) total += lane;
    }
    return total;
}

}  // namespace

void ScaleToRms(std::vector<float>& samples, float targetRms) {
    if (samples.empty()) return;
    const double rms = std::sqrt(SumOfSquares(samples) / static_cast<double>(samples.size()));
    // Silence would divide by zero, and a NaN or infinite sample spoils the sum; both leave the
    // buffer unchanged.
    if (rms <= 1e-9 || !std::isfinite(rms)) return;
    const float gain = static_cast<float>(targetRms / rms);
    for (float& s : samples) s *= gain;
}

void ScaleToPeak(std::vector<float>& samples, float targetPeak) {
    float peak = 0.0f;
    // std::max keeps its first argument when the second is NaN, so NaN samples do not count
    // towards the peak.
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    if (peak <= 1e-9f || !std::isfinite(peak)) return;
    const float gain = targetPeak / peak;
    for (float& s : samples) s *= gain;
}

void FadeOutEnd(std::vector<float>& samples, int channels, int frames) {
    if (channels <= 0 || frames <= 0) return;
    const size_t total = samples.size() / static_cast<size_t>(channels);
    const size_t count = std::min(total, static_cast<size_t>(frames));
    const size_t first = total - count;
    for (size_t f = first; f < total; ++f) {
        // With count 4 the gains are 0.75, 0.5, 0.25 and 0, so the last frame is exactly zero.
        const float gain = static_cast<float>(total - 1 - f) / static_cast<float>(count);
        for (int c = 0; c < channels; ++c) samples[f * channels + c] *= gain;
    }
}

}  // namespace synth
