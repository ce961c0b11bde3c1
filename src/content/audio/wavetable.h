#pragma once
// Table oscillators. One cycle of each shape is computed once from a few harmonics, so
// the shapes stay soft (no harsh edges) and a sample costs a lookup, not a sin().

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace synth {

enum class Waveform { Sine, Triangle, SoftSaw };

struct Wavetable {
    static constexpr int kBits = 11;
    static constexpr int kSize = 1 << kBits;
    // Each entry keeps the step to the next one, so interpolating is one multiply-add.
    struct Entry {
        float value;
        float slope;
    };
    std::array<Entry, kSize> entries{};
};

const Wavetable& TableFor(Waveform shape);

// A phase-accumulator oscillator over a wavetable; peak amplitude 1.
class TableOscillator {
public:
    TableOscillator(Waveform shape, double frequencyHz, double startPhase01 = 0.0);
    void SetFrequency(double frequencyHz);
    float Next() {
        const float out = Lookup();
        phase_ += increment_;
        return out;
    }
    // Adds the next count samples, times gain, to out.
    void Add(float* out, size_t count, float gain = 1.0f) {
        for (size_t i = 0; i < count; ++i) out[i] += gain * Next();
    }
    // Plays at the set frequency times ratio for this sample (vibrato). The ratio is
    // expected near 1; the step is held to Nyquist whatever it is.
    float Next(float ratio) {
        const float out = Lookup();
        const float step = static_cast<float>(increment_) * ratio;
        // Written so that NaN fails the first test: the conversion must stay defined.
        phase_ += step >= 0.0f ? static_cast<uint32_t>(std::min(step, 2147483648.0f)) : 0u;
        return out;
    }

private:
    static constexpr int kFracBits = 32 - Wavetable::kBits;
    float Lookup() const {
        const uint32_t index = phase_ >> kFracBits;
        const float frac = static_cast<float>(phase_ & ((1u << kFracBits) - 1)) * (1.0f / (1u << kFracBits));
        const Wavetable::Entry& e = table_->entries[index];
        return e.value + e.slope * frac;
    }
    const Wavetable* table_;
    uint32_t phase_ = 0;
    uint32_t increment_ = 0;
};

}  // namespace synth
