#pragma once
// Measurements the audio tests make on rendered samples: levels, steps between samples,
// the strength of a frequency, the pitch of a tone. Written apart from the synthesiser's
// own level code, so a fault there cannot hide itself.

#include <vector>

#include "platform/audio/audio.h"

namespace audio_test {

float Peak(const std::vector<float>& samples);
double Rms(const std::vector<float>& samples);
double Mean(const std::vector<float>& samples);
bool AllFinite(const std::vector<float>& samples);

// Every sample of a clip, interleaved, back in -1..1.
std::vector<float> Floats(const SoundClip& clip);
// One channel of an interleaved clip.
std::vector<float> Channel(const SoundClip& clip, int channel);
// The channels averaged.
std::vector<float> MonoMix(const SoundClip& clip);
std::vector<float> Slice(const std::vector<float>& samples, size_t first, size_t count);

// Mean absolute difference between neighbouring samples.
double MeanStep(const std::vector<float>& samples);
// |first - last|: the jump a loop makes when it wraps round.
double WrapStep(const std::vector<float>& samples);

// Amplitude of the component at hz (a sine of amplitude A measures about A).
double ToneAmplitude(const std::vector<float>& samples, double hz);
// The frequency in [lowHz, highHz] with the strongest component, to within stepHz.
double StrongestFrequency(const std::vector<float>& samples, double lowHz, double highHz, double stepHz);

// Energy at each semitone from C2 to C7, gathered over windows spread along the clip and
// scaled to unit length: a coarse picture of the key, register and voices.
std::vector<double> SemitoneProfile(const std::vector<float>& samples);
// The same folded into the twelve pitch classes, C first: a picture of the key alone.
std::vector<double> PitchClassProfile(const std::vector<float>& samples);
double CosineSimilarity(const std::vector<double>& a, const std::vector<double>& b);
// Pearson correlation over the common length.
double Correlation(const std::vector<float>& a, const std::vector<float>& b);

}  // namespace audio_test
