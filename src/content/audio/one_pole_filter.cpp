/*
 * Turns a cutoff in hertz into the two weights of a one-pole smoother and runs it over blocks. The
 * last output is carried in state_, so a signal may arrive in blocks of any size.
 */
#include "content/audio/one_pole_filter.h"

#include <algorithm>
#include <cmath>

#include "content/audio/synth_constants.h"

namespace synth {

OnePoleLowPass::OnePoleLowPass(double cutoffHz) {
    // A cutoff at or above Nyquist (or a nonsense one) leaves the signal as it is.
    const double hz = std::isfinite(cutoffHz) ? std::clamp(cutoffHz, 0.0, kSampleRate * 0.5) : kSampleRate * 0.5;
    // Weight 1 copies the input; a cutoff of 0 gives weight 0, which holds the output at its
    // initial zero.
    coef_ = hz >= kSampleRate * 0.5 ? 1.0f : static_cast<float>(1.0 - std::exp(-kTwoPi * hz / kSampleRate));
    keep_ = 1.0f - coef_;
}

void OnePoleLowPass::Process(float* samples, size_t count) {
    // Powers of b unroll y = a*x + b*y: the second output is b*(b*y + x0) + x1 = b2*y + (b*x0 +
    // x1).
    const float a = coef_, b = keep_, b2 = b * b, b3 = b2 * b, b4 = b2 * b2;
    float y = state_;
    size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        const float x0 = a * samples[i], x1 = a * samples[i + 1], x2 = a * samples[i + 2], x3 = a * samples[i + 3];
        samples[i] = b * y + x0;
        samples[i + 1] = b2 * y + (b * x0 + x1);
        samples[i + 2] = b3 * y + (b2 * x0 + b * x1 + x2);
        y = b4 * y + (b3 * x0 + b2 * x1 + b * x2 + x3);
        samples[i + 3] = y;
    }
    for (; i < count; ++i) {
        y = a * samples[i] + b * y;
        samples[i] = y;
    }
    state_ = y;
}

}  // namespace synth
