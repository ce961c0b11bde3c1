#include "content/audio/envelope.h"

#include <algorithm>
#include <cmath>

#include "content/audio/synth_constants.h"

namespace synth {
namespace {

size_t SecondsToSamples(float seconds) {
    // NaN counts as zero; a minute is more than any note needs.
    const float s = seconds > 0.0f ? std::min(seconds, 60.0f) : 0.0f;
    return static_cast<size_t>(std::lround(s * kSampleRate));
}

// Per-sample factor that shrinks a value to 1/1000 over the given number of samples.
float SixtyDecibelCoef(size_t samples) {
    return samples == 0 ? 0.0f : static_cast<float>(std::exp(std::log(0.001) / static_cast<double>(samples)));
}

// Multiplies s by floor + v*c, floor + v*c^2, ... and returns the last v*c^n. Four
// samples a step from one power of c each, so the loop is not one long chain.
float Fall(float* s, size_t n, float v, float c, float floor) {
    const float c2 = c * c, c3 = c2 * c, c4 = c2 * c2;
    size_t k = 0;
    for (; k + 4 <= n; k += 4) {
        s[k] *= floor + v * c;
        s[k + 1] *= floor + v * c2;
        s[k + 2] *= floor + v * c3;
        v *= c4;
        s[k + 3] *= floor + v;
    }
    for (; k < n; ++k) {
        v *= c;
        s[k] *= floor + v;
    }
    return v;
}

}  // namespace

AdsrEnvelope::AdsrEnvelope(const Adsr& shape, int gateSamples)
    : attackStep_(1.0f / static_cast<float>(std::max<size_t>(1, SecondsToSamples(shape.attackSeconds)))),
      decayCoef_(SixtyDecibelCoef(SecondsToSamples(shape.decaySeconds))),
      sustain_(std::isnan(shape.sustainLevel) ? 0.0f : std::clamp(shape.sustainLevel, 0.0f, 1.0f)),
      releaseCoef_(SixtyDecibelCoef(SecondsToSamples(shape.releaseSeconds))),
      attackLeft_(std::max<size_t>(1, SecondsToSamples(shape.attackSeconds))),
      gateLeft_(static_cast<size_t>(std::max(0, gateSamples))),
      releaseLeft_(SecondsToSamples(shape.releaseSeconds)) {}

int AdsrEnvelope::TotalSamples(const Adsr& shape, int gateSamples) {
    return std::max(0, gateSamples) + static_cast<int>(SecondsToSamples(shape.releaseSeconds));
}

void AdsrEnvelope::Apply(float* samples, size_t count) {
    // Each stage runs as a tight loop over as many samples as it lasts; the state lives
    // in locals meanwhile, so the loops never wait on memory.
    float level = level_;
    size_t i = 0;
    while (i < count) {
        if ((stage_ == Stage::Attack || stage_ == Stage::Decay) && gateLeft_ == 0) stage_ = Stage::Release;
        if (stage_ == Stage::Release && releaseLeft_ == 0) {
            stage_ = Stage::Done;
            level = 0.0f;
        }
        float* s = samples + i;
        size_t n = count - i;
        switch (stage_) {
            case Stage::Attack: {
                n = std::min({n, gateLeft_, attackLeft_});
                size_t done = attackDone_;
                for (size_t k = 0; k < n; ++k) {
                    level = static_cast<float>(++done) * attackStep_;
                    s[k] *= level;
                }
                attackDone_ = done;
                attackLeft_ -= n;
                gateLeft_ -= n;
                if (attackLeft_ == 0) stage_ = Stage::Decay;
                break;
            }
            case Stage::Decay: {
                n = std::min(n, gateLeft_);
                const float above = Fall(s, n, level - sustain_, decayCoef_, sustain_);
                level = sustain_ + above;
                gateLeft_ -= n;
                break;
            }
            case Stage::Release: {
                n = std::min(n, releaseLeft_);
                level = Fall(s, n, level, releaseCoef_, 0.0f);
                releaseLeft_ -= n;
                break;
            }
            case Stage::Done:
                std::fill(s, s + n, 0.0f);
                break;
        }
        i += n;
    }
    level_ = level;
}

}  // namespace synth
