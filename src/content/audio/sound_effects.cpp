/*
 * Builds three short mono effects from sine tones and filtered noise. Each Mix function starts
 * with a silent buffer of fixed length, sums layers shaped by Strike into it and passes it to
 * Finish for its level and ending. The Synth functions wrap those mixes as named clips. Noise
 * generators, filters and oscillators are local to each call and advance once per sample, so no
 * sound affects another.
 */
#include "content/audio/sound_effects.h"

#include <cmath>

#include "content/audio/limiter.h"
#include "content/audio/one_pole_filter.h"
#include "content/audio/synth_constants.h"
#include "content/audio/wavetable.h"
#include "platform/audio/pcm.h"
#include "platform/random.h"

namespace {

std::vector<float> Silence(double seconds) {
    return std::vector<float>(static_cast<size_t>(std::lround(seconds * synth::kSampleRate)), 0.0f);
}

SoundClip MonoClip(const char* name, const std::vector<float>& mix) {
    SoundClip clip;
    clip.name = name;
    clip.sampleRate = synth::kSampleRate;
    clip.channels = 1;
    clip.samples = PcmFromFloats(mix);
    return clip;
}

// Exponential fall with the given time constant, after a short linear rise.
float Strike(double t, double rise, double fall) {
    // With rise 0.001 and fall 0.012 the level reaches 1 at 1 ms and has dropped to 1/e, about
    // 0.37, at 13 ms.
    if (t < rise) return static_cast<float>(t / rise);
    return static_cast<float>(std::exp(-(t - rise) / fall));
}

void Finish(std::vector<float>& mix, float peak) {
    synth::ScaleToPeak(mix, peak);
    synth::FadeOutEnd(mix, 1, static_cast<int>(0.005 * synth::kSampleRate));
    synth::SoftLimit(mix);
}

}  // namespace

std::vector<float> MixDrawSound() {
    std::vector<float> mix = Silence(0.09);
    Random random(0xD1A5u);
    // The snap is noise between about 900 Hz and 5 kHz: crisp but not hissy.
    synth::OnePoleHighPass lowCut(900.0);
    synth::OnePoleLowPass highCut(5000.0);
    // A second pole in series doubles the slope above the cutoff to 12 dB per octave.
    synth::OnePoleLowPass highCut2(5000.0);
    double thumpPhase = 0.0;
    for (size_t i = 0; i < mix.size(); ++i) {
        const double t = static_cast<double>(i) / synth::kSampleRate;
        const float noise = random.Value01() * 2.0f - 1.0f;
        const float snap = highCut2.Process(highCut.Process(lowCut.Process(noise))) * Strike(t, 0.001, 0.012);
        // The card's body: a low tone that drops from 160 to 90 Hz as it dies.
        const double hz = 90.0 + 70.0 * std::exp(-t / 0.015);
        // The phase is summed step by step because the pitch moves: sin(2 pi * hz * t) would apply
        // each new hz to all the time already passed and bend the drop. At 15 ms hz is 90 + 70 *
        // 0.37, about 116.
        thumpPhase += synth::kTwoPi * hz / synth::kSampleRate;
        const float thump = static_cast<float>(std::sin(thumpPhase)) * Strike(t, 0.002, 0.02);
        mix[i] = snap + 0.35f * thump;
    }
    Finish(mix, kDrawSoundPeak);
    return mix;
}

std::vector<float> MixPressSound() {
    std::vector<float> mix = Silence(0.045);
    Random random(0xC11Cu);
    synth::TableOscillator tick(synth::Waveform::Sine, 2200.0);
    synth::TableOscillator body(synth::Waveform::Sine, 700.0);
    synth::OnePoleLowPass soften(6000.0);
    for (size_t i = 0; i < mix.size(); ++i) {
        const double t = static_cast<double>(i) / synth::kSampleRate;
        const float noise = soften.Process(random.Value01() * 2.0f - 1.0f) * Strike(t, 0.0003, 0.002);
        // The layers die at different speeds, with time constants of 2 ms for the noise, 4 ms for
        // the tick and 10 ms for the body, so the bright attack gives way to the lower tone.
        mix[i] = tick.Next() * Strike(t, 0.0005, 0.004) + 0.5f * body.Next() * Strike(t, 0.001, 0.01) + 0.3f * noise;
    }
    Finish(mix, kPressSoundPeak);
    return mix;
}

std::vector<float> MixSparkleSound() {
    std::vector<float> mix = Silence(0.9);
    // A rising major arpeggio high up (E6, G#6, B6, E7, G#7), each ping a sine with a
    // quieter octave, struck softly and left to ring out.
    struct Ping {
        double at, hz;
        float level;
    };
    const Ping pings[] = {{0.00, 1318.5, 1.0f}, {0.07, 1661.2, 0.9f}, {0.14, 1975.5, 0.85f},
                          {0.22, 2637.0, 0.7f}, {0.31, 3322.4, 0.55f}};
    for (const Ping& ping : pings) {
        const size_t start = static_cast<size_t>(ping.at * synth::kSampleRate);
        synth::TableOscillator tone(synth::Waveform::Sine, ping.hz);
        synth::TableOscillator octave(synth::Waveform::Sine, ping.hz * 2.0);
        // Each ping runs on to the end of the buffer under the later ones. The last has 0.59 s
        // left, over three and a half time constants, so only about 3% of its level remains for
        // the closing fade.
        for (size_t i = start; i < mix.size(); ++i) {
            const double t = static_cast<double>(i - start) / synth::kSampleRate;
            mix[i] += ping.level * Strike(t, 0.003, 0.16) * (tone.Next() + 0.25f * octave.Next());
        }
    }
    // Overlapping pings may add up to more than 1. Finish rescales the sum, so the ping levels
    // matter only relative to one another.
    Finish(mix, kSparkleSoundPeak);
    return mix;
}

SoundClip SynthDrawSound() { return MonoClip("sound-draw", MixDrawSound()); }

SoundClip SynthPressSound() { return MonoClip("sound-press", MixPressSound()); }

SoundClip SynthSparkleSound() { return MonoClip("sound-sparkle", MixSparkleSound()); }
