/*
 * Turns clips and float buffers into single numbers or short profiles that tests can hold against
 * limits. Clips arrive as interleaved PCM and go through Floats, Channel or MonoMix first; the
 * measures then work on plain float vectors and keep no state between calls. The frequency
 * measures all rest on WindowedAmplitude, which reads one frequency from a Hann-windowed buffer:
 * ToneAmplitude asks once, StrongestFrequency sweeps a range, and SemitoneProfile asks for a row
 * of pitches in several windows. PitchClassProfile folds that row, and CosineSimilarity compares
 * two such profiles.
 */
#include "content/audio/clip_measures.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/pcm.h"

namespace audio_test {
namespace {
constexpr double kPi = 3.14159265358979323846;
// The frequency measures assume this rate and never look at a clip's sampleRate, so samples at
// another rate would have their pitches misread in proportion.
constexpr double kRate = 44100.0;
}  // namespace

float Peak(const std::vector<float>& samples) {
    float peak = 0.0f;
    // std::max keeps its first argument when the comparison meets a NaN, so a NaN leaves the peak
    // as it was; AllFinite is the measure that notices one.
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

double Rms(const std::vector<float>& samples) {
    if (samples.empty()) return 0.0;
    double sum = 0.0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    return std::sqrt(sum / samples.size());
}

double Mean(const std::vector<float>& samples) {
    if (samples.empty()) return 0.0;
    double sum = 0.0;
    for (float s : samples) sum += s;
    return sum / samples.size();
}

bool AllFinite(const std::vector<float>& samples) {
    return std::all_of(samples.begin(), samples.end(), [](float s) { return std::isfinite(s); });
}

std::vector<float> Floats(const SoundClip& clip) { return FloatsFromPcm(clip.samples); }

std::vector<float> Channel(const SoundClip& clip, int channel) {
    std::vector<float> out;
    if (clip.channels <= 0) return out;
    // Stepping by whole frames stays on one side: channel 1 of a stereo clip reads samples 1, 3,
    // 5.
    for (size_t i = static_cast<size_t>(channel); i < clip.samples.size(); i += static_cast<size_t>(clip.channels)) {
        out.push_back(FloatFromPcm(clip.samples[i]));
    }
    return out;
}

std::vector<float> MonoMix(const SoundClip& clip) {
    std::vector<float> out;
    if (clip.channels <= 0) return out;
    const size_t ch = static_cast<size_t>(clip.channels);
    // The bound admits whole frames only, so five samples of a stereo clip give two mixed values.
    for (size_t f = 0; f + ch <= clip.samples.size(); f += ch) {
        float sum = 0.0f;
        for (size_t c = 0; c < ch; ++c) sum += FloatFromPcm(clip.samples[f + c]);
        out.push_back(sum / static_cast<float>(ch));
    }
    return out;
}

std::vector<float> Slice(const std::vector<float>& samples, size_t first, size_t count) {
    // The start is clamped before the count, or the unsigned subtraction could wrap. With 10
    // samples, first 8 and count 5 give the last 2, and first 12 gives none.
    first = std::min(first, samples.size());
    count = std::min(count, samples.size() - first);
    return std::vector<float>(samples.begin() + static_cast<long>(first),
                              samples.begin() + static_cast<long>(first + count));
}

double MeanStep(const std::vector<float>& samples) {
    if (samples.size() < 2) return 0.0;
    double sum = 0.0;
    for (size_t i = 1; i < samples.size(); ++i) sum += std::fabs(samples[i] - samples[i - 1]);
    return sum / (samples.size() - 1);
}

double WrapStep(const std::vector<float>& samples) {
    return samples.empty() ? 0.0 : std::fabs(samples.front() - samples.back());
}

namespace {

std::vector<double> HannWindow(size_t n) {
    std::vector<double> w(n);
    // Dividing by n makes the window periodic: four points give 0, 0.5, 1, 0.5.
    for (size_t i = 0; i < n; ++i) w[i] = 0.5 - 0.5 * std::cos(2.0 * kPi * i / static_cast<double>(n));
    return w;
}

// One DFT bin at hz by Goertzel's recurrence, windowed so neighbours do not leak in.
double WindowedAmplitude(const std::vector<float>& samples, const std::vector<double>& window, double hz) {
    const double omega = 2.0 * kPi * hz / kRate;
    const double coef = 2.0 * std::cos(omega);
    double s1 = 0.0, s2 = 0.0, windowSum = 0.0;
    for (size_t i = 0; i < samples.size(); ++i) {
        const double s0 = window[i] * samples[i] + coef * s1 - s2;
        s2 = s1;
        s1 = s0;
        windowSum += window[i];
    }
    const double power = s1 * s1 + s2 * s2 - coef * s1 * s2;
    // A sine of amplitude A gives a bin of about A * windowSum / 2, which the factor 2 and the
    // division undo. Rounding can push the power just below zero, hence the clamp before the root.
    return windowSum <= 0.0 ? 0.0 : 2.0 * std::sqrt(std::max(0.0, power)) / windowSum;
}

}  // namespace

double ToneAmplitude(const std::vector<float>& samples, double hz) {
    return WindowedAmplitude(samples, HannWindow(samples.size()), hz);
}

double StrongestFrequency(const std::vector<float>& samples, double lowHz, double highHz, double stepHz) {
    const std::vector<double> window = HannWindow(samples.size());
    double best = lowHz, bestAmplitude = -1.0;
    // The step must be positive for the sweep to end. Starting from -1 lets even silence pick
    // lowHz, and the strict comparison keeps the lowest of equal peaks.
    for (double hz = lowHz; hz <= highHz; hz += stepHz) {
        const double a = WindowedAmplitude(samples, window, hz);
        if (a > bestAmplitude) {
            bestAmplitude = a;
            best = hz;
        }
    }
    return best;
}

std::vector<double> SemitoneProfile(const std::vector<float>& samples) {
    // Long windows, so that neighbouring semitones of the lowest octave stay apart.
    constexpr int kLowMidi = 36, kHighMidi = 96;
    // Bins lie 44100 / 32768, about 1.35 Hz, apart, while C2 and its upper neighbour differ by
    // about 3.9 Hz.
    constexpr size_t kWindow = 32768;
    constexpr int kWindows = 12;
    std::vector<double> profile(kHighMidi - kLowMidi + 1, 0.0);
    if (samples.size() < kWindow) return profile;
    const std::vector<double> hann = HannWindow(kWindow);
    for (int w = 0; w < kWindows; ++w) {
        // Spreads the starts evenly, the first window at sample 0 and the last ending on the final
        // sample.
        const size_t first = (samples.size() - kWindow) * static_cast<size_t>(w) / (kWindows - 1);
        const std::vector<float> window = Slice(samples, first, kWindow);
        for (int m = kLowMidi; m <= kHighMidi; ++m) {
            const double a = WindowedAmplitude(window, hann, 440.0 * std::pow(2.0, (m - 69) / 12.0));
            profile[static_cast<size_t>(m - kLowMidi)] += a * a;
        }
    }
    double norm = 0.0;
    for (double v : profile) norm += v * v;
    norm = std::sqrt(norm);
    if (norm > 0.0) {
        for (double& v : profile) v /= norm;
    }
    return profile;
}

std::vector<double> PitchClassProfile(const std::vector<float>& samples) {
    const std::vector<double> semitones = SemitoneProfile(samples);  // starts at C2
    std::vector<double> classes(12, 0.0);
    // Index 0 is a C, so the remainder is the pitch class; C gathers six of the 61 semitones and
    // the others five.
    for (size_t i = 0; i < semitones.size(); ++i) classes[i % 12] += semitones[i];
    return classes;
}

double CosineSimilarity(const std::vector<double>& a, const std::vector<double>& b) {
    double dot = 0.0, na = 0.0, nb = 0.0;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        dot += a[i] * b[i];
        na += a[i] * a[i];
        nb += b[i] * b[i];
    }
    // A profile of zeros has no direction, so it counts as unlike everything instead of dividing
    // by zero.
    return na <= 0.0 || nb <= 0.0 ? 0.0 : dot / std::sqrt(na * nb);
}

double Correlation(const std::vector<float>& a, const std::vector<float>& b) {
    const size_t n = std::min(a.size(), b.size());
    if (n == 0) return 0.0;
    double ma = 0.0, mb = 0.0;
    for (size_t i = 0; i < n; ++i) {
        ma += a[i];
        mb += b[i];
    }
    ma /= n;
    mb /= n;
    double cov = 0.0, va = 0.0, vb = 0.0;
    for (size_t i = 0; i < n; ++i) {
        cov += (a[i] - ma) * (b[i] - mb);
        va += (a[i] - ma) * (a[i] - ma);
        vb += (b[i] - mb) * (b[i] - mb);
    }
    return va <= 0.0 || vb <= 0.0 ? 0.0 : cov / std::sqrt(va * vb);
}

}  // namespace audio_test
