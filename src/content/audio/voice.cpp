/*
 * Renders one or more pitches on a single voice into a mono buffer. RenderChord builds one sound
 * source per usable pitch, then works through the buffer in blocks: the sources add themselves in,
 * then the shared envelope and the optional low-pass run over the sum. Sources, envelope and
 * filter live outside the block loop, because each block continues where the last one stopped.
 * RenderNote is a chord of one.
 */
#include "content/audio/voice.h"

#include <algorithm>
#include <cmath>

#include "content/audio/one_pole_filter.h"
#include "content/audio/pluck_string.h"
#include "content/audio/synth_constants.h"
#include "content/audio/wavetable.h"

namespace synth {
namespace {

// Plucks and bells do not get here, as RenderChord gives them their own sources; the default
// serves Sine.
Waveform ShapeOf(VoiceKind kind) {
    switch (kind) {
        case VoiceKind::Triangle: return Waveform::Triangle;
        case VoiceKind::SoftSaw: return Waveform::SoftSaw;
        default: return Waveform::Sine;
    }
}

// A table tone with an optional slow vibrato (about 5 Hz, depth in cents).
class Tone {
public:
    // Cents become a frequency ratio less one: 100 cents give 2^(1/12) - 1, about 0.059. The clamp
    // to an octave keeps the ratio used in Add between 0 and 2, and the finite test comes first
    // because clamp lets NaN through.
    Tone(const Voice& voice, double hz)
        : tone_(ShapeOf(voice.kind), hz),
          wobble_(Waveform::Sine, 5.1),
          depth_(std::isfinite(voice.vibratoCents)
                     ? static_cast<float>(std::pow(2.0, std::clamp(voice.vibratoCents, -1200.0f, 1200.0f) / 1200.0) - 1.0)
                     : 0.0f) {}
    void Add(float* out, size_t count, float gain) {
        if (depth_ == 0.0f) {
            tone_.Add(out, count, gain);
            return;
        }
        for (size_t i = 0; i < count; ++i) out[i] += gain * tone_.Next(1.0f + depth_ * wobble_.Next());
    }

private:
    TableOscillator tone_;
    TableOscillator wobble_;
    float depth_;
};

// Sine with an octave and a twelfth that die away first, as on a struck bar.
class Bell {
public:
    // A partial above Nyquist is held at half the sample rate by the oscillator. Starting from
    // phase 0 it then reads only the sine's zero crossings, so it falls silent: an 8000 Hz bell
    // loses its twelfth at 24000 Hz.
    Bell(const Voice& voice, double hz)
        : fundamental_(Waveform::Sine, hz), octave_(Waveform::Sine, hz * 2.0), twelfth_(Waveform::Sine, hz * 3.0) {
        const double ring = std::clamp(static_cast<double>(Finite(voice.ringSeconds, 1.5f)), 0.05, 20.0);
        // The per-sample factor that multiplies up to 0.001 (-60 dB) after ring seconds.
        fade_ = static_cast<float>(std::pow(0.001, 1.0 / (ring * kSampleRate)));
    }
    void Add(float* out, size_t count, float gain) {
        float a = a_, b = b_, c = c_;
        // Squaring and cubing the factor makes the upper partials fall two and three times as fast
        // in decibels: when the fundamental is down 60 dB, they are down 120 and 180 from their
        // own starts.
        const float fadeOctave = fade_ * fade_;
        const float fadeTwelfth = fadeOctave * fade_;
        for (size_t i = 0; i < count; ++i) {
            out[i] += gain * (a * fundamental_.Next() + b * octave_.Next() + c * twelfth_.Next());
            a *= fade_;
            b *= fadeOctave;
            c *= fadeTwelfth;
        }
        a_ = a;
        b_ = b;
        c_ = c;
    }

private:
    TableOscillator fundamental_, octave_, twelfth_;
    float fade_ = 1.0f;
    float a_ = 1.0f, b_ = 0.35f, c_ = 0.12f;
};

PluckString MakeString(const Voice& voice, double hz, float velocity, uint32_t seed) {
    PluckShape shape;
    shape.ringSeconds = voice.ringSeconds;
    // Softer plucks are duller: brightness 0.7 at velocity 0.5 becomes 0.7 * 0.8 = 0.56.
    shape.brightness = std::clamp(voice.brightness * (0.6f + 0.4f * velocity), 0.0f, 1.0f);
    return PluckString(hz, shape, seed);
}

// Small enough to stay in the first-level cache through every stage of a block.
constexpr size_t kBlock = 512;

}  // namespace

void RenderChord(const Voice& voice, const std::vector<double>& frequenciesHz, float velocity, int gateSamples,
                 uint32_t seed, std::vector<float>& out) {
    const size_t length = static_cast<size_t>(AdsrEnvelope::TotalSamples(voice.envelope, gateSamples));
    velocity = std::clamp(velocity, 0.0f, 1.0f);
    const float level = velocity * voice.gain;
    // Written as a negation so that a NaN velocity or gain also ends here. The caller still gets a
    // buffer of full length, filled with silence.
    if (!(level > 0.0f)) {
        out.assign(length, 0.0f);
        return;
    }
    // Each block is cleared just before it is filled, while it sits in the cache.
    out.resize(length);

    // All pitches share voice.kind, so at most one of these three lists is filled.
    std::vector<Tone> tones;
    std::vector<Bell> bells;
    std::vector<PluckString> strings;
    uint32_t noteSeed = seed;
    for (double hz : frequenciesHz) {
        if (!std::isfinite(hz) || hz <= 0.0) continue;
        switch (voice.kind) {
            // The seed moves on per string made, not per pitch given: a skipped frequency uses
            // none up.
            case VoiceKind::Pluck: strings.push_back(MakeString(voice, hz, velocity, noteSeed++)); break;
            case VoiceKind::Bell: bells.emplace_back(voice, hz); break;
            default: tones.emplace_back(voice, hz); break;
        }
    }

    AdsrEnvelope envelope(voice.envelope, gateSamples);
    // The filter is constructed even when it goes unused, so it is given a positive cutoff in
    // place of 0.
    OnePoleLowPass filter(voice.lowPassHz > 0.0f ? voice.lowPassHz : kSampleRate);
    const bool filtered = voice.lowPassHz > 0.0f;
    for (size_t at = 0; at < out.size(); at += kBlock) {
        float* block = out.data() + at;
        const size_t n = std::min(kBlock, out.size() - at);
        std::fill(block, block + n, 0.0f);
        // The level goes in with the tones: the envelope and filter are linear.
        for (Tone& t : tones) t.Add(block, n, level);
        for (Bell& b : bells) b.Add(block, n, level);
        for (PluckString& s : strings) s.Add(block, n, level);
        envelope.Apply(block, n);
        if (filtered) filter.Process(block, n);
    }
}

void RenderNote(const Voice& voice, double frequencyHz, float velocity, int gateSamples, uint32_t seed,
                std::vector<float>& out) {
    RenderChord(voice, {frequencyHz}, velocity, gateSamples, seed, out);
}

}  // namespace synth
