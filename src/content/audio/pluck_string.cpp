#include "content/audio/pluck_string.h"

#include <algorithm>
#include <cmath>

#include "content/audio/one_pole_filter.h"
#include "content/audio/synth_constants.h"
#include "platform/random.h"

namespace synth {
namespace {

// Low-passes the line as the loop it is: a first lap sets the filter going, the second
// is kept, so the line's end flows into its start and no pass steps at the join.
void SmoothRound(std::vector<float>& line, double cutoffHz) {
    OnePoleLowPass smooth(cutoffHz);
    for (float v : line) smooth.Process(v);
    for (float& v : line) v = smooth.Process(v);
}

}  // namespace

PluckString::PluckString(double frequencyHz, const PluckShape& shape, uint32_t seed) {
    // Very high notes would leave a line too short to ring; very low ones, a long buffer.
    const double hz = std::isfinite(frequencyHz) ? std::clamp(frequencyHz, 20.0, 4000.0) : 220.0;
    // The averaging filter delays by half a sample; the all-pass makes up the rest.
    double delay = kSampleRate / hz - 0.5;
    int length = static_cast<int>(std::floor(delay));
    double fraction = delay - length;
    if (fraction < 0.2) {  // an all-pass near zero delay rings; borrow one whole sample
        length -= 1;
        fraction += 1.0;
    }
    length = std::max(length, 2);
    allpassCoef_ = static_cast<float>((1.0 - fraction) / (1.0 + fraction));

    // Loss per pass so the fundamental falls 60 dB in ringSeconds; the averaging filter's
    // own slight loss at the fundamental is given back.
    const double ring = std::clamp(static_cast<double>(Finite(shape.ringSeconds, 1.5f)), 0.05, 20.0);
    const double perPass = std::pow(0.001, 1.0 / (ring * hz));
    loss_ = static_cast<float>(std::min(0.99995, perPass / std::cos(kPi * hz / kSampleRate)));

    // The excitation: seeded noise, smoothed more for a softer pluck (two poles, so the
    // pick has no hard edge), with its mean removed so the string carries no offset.
    const float brightness = std::clamp(Finite(shape.brightness, 0.5f), 0.0f, 1.0f);
    Random random(seed);
    line_.resize(static_cast<size_t>(length));
    for (float& v : line_) v = random.Value01() * 2.0f - 1.0f;
    for (int pole = 0; pole < 2; ++pole) SmoothRound(line_, hz * (1.5 + 6.0 * brightness));
    double mean = 0.0;
    for (float v : line_) mean += v;
    mean /= length;
    float peak = 1e-6f;
    for (float& v : line_) {
        v -= static_cast<float>(mean);
        peak = std::max(peak, std::fabs(v));
    }
    for (float& v : line_) v /= peak;
    // The filters start as if the string had been going round already; from rest they
    // would scale down the first lap written back, and the second would start with a step.
    previous_ = line_.back();
    allpassIn_ = allpassOut_ = 0.5f * (line_.back() + line_[line_.size() - 2]) * loss_;
}

void PluckString::Add(float* out, size_t count, float gain) {
    // The string's state in locals for the loop, so it stays in registers.
    float* line = line_.data();
    const size_t length = line_.size();
    size_t position = position_;
    float previous = previous_, allpassIn = allpassIn_, allpassOut = allpassOut_;
    const float loss = loss_, coef = allpassCoef_;
    for (size_t k = 0; k < count; ++k) {
        const float current = line[position];
        const float averaged = 0.5f * (current + previous) * loss;
        previous = current;
        // First-order all-pass: y = c*x + x[n-1] - c*y[n-1].
        allpassOut = coef * averaged + allpassIn - coef * allpassOut;
        allpassIn = averaged;
        line[position] = allpassOut;
        position = position + 1 == length ? 0 : position + 1;
        out[k] += gain * current;
    }
    position_ = position;
    previous_ = previous;
    allpassIn_ = allpassIn;
    allpassOut_ = allpassOut;
}

}  // namespace synth
