#include "content/audio/wavetable.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/audio/synth_constants.h"

namespace synth {
namespace {

// The sum of sin(k x) * amplitude(k), scaled to a peak of 1.
template <typename Amplitude>
Wavetable BuildTable(int harmonics, Amplitude amplitude) {
    std::vector<double> values(Wavetable::kSize);
    double peak = 0.0;
    for (int i = 0; i < Wavetable::kSize; ++i) {
        const double x = kTwoPi * i / Wavetable::kSize;
        double sum = 0.0;
        for (int k = 1; k <= harmonics; ++k) sum += amplitude(k) * std::sin(k * x);
        values[i] = sum;
        peak = std::max(peak, std::fabs(sum));
    }
    Wavetable table;
    for (int i = 0; i < Wavetable::kSize; ++i) {
        const double next = values[(i + 1) % Wavetable::kSize];
        table.entries[i] = {static_cast<float>(values[i] / peak), static_cast<float>((next - values[i]) / peak)};
    }
    return table;
}

}  // namespace

const Wavetable& TableFor(Waveform shape) {
    static const Wavetable sine = BuildTable(1, [](int) { return 1.0; });
    // Odd harmonics falling as 1/k^2 with alternating sign: a rounded triangle.
    static const Wavetable triangle = BuildTable(15, [](int k) {
        if (k % 2 == 0) return 0.0;
        const double sign = ((k - 1) / 2) % 2 == 0 ? 1.0 : -1.0;
        return sign / (static_cast<double>(k) * k);
    });
    // Six harmonics with an extra roll-off: the warmth of a saw without its buzz.
    static const Wavetable softSaw = BuildTable(6, [](int k) { return 1.0 / (k * (1.0 + 0.3 * k)); });
    switch (shape) {
        case Waveform::Triangle: return triangle;
        case Waveform::SoftSaw: return softSaw;
        case Waveform::Sine: break;
    }
    return sine;
}

TableOscillator::TableOscillator(Waveform shape, double frequencyHz, double startPhase01)
    : table_(&TableFor(shape)) {
    SetFrequency(frequencyHz);
    const double wrapped = std::isfinite(startPhase01) ? startPhase01 - std::floor(startPhase01) : 0.0;
    phase_ = static_cast<uint32_t>(std::min(wrapped * 4294967296.0, 4294967295.0));
}

void TableOscillator::SetFrequency(double frequencyHz) {
    // Never above Nyquist, where a tone would fold back as a wrong pitch.
    const double ratio = std::isfinite(frequencyHz) ? std::clamp(frequencyHz / kSampleRate, 0.0, 0.5) : 0.0;
    increment_ = static_cast<uint32_t>(std::min(ratio * 4294967296.0, 2147483648.0));
}

}  // namespace synth
