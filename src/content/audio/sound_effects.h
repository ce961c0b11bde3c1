#pragma once
// The short sounds: mono, 44.1 kHz, a fraction of the music's loudness.

#include <vector>

#include "platform/audio/audio.h"

// A soft card snap: a filtered noise burst over a small low thump, 90 ms.
SoundClip SynthDrawSound();
// A light click for buttons: a short high tick with a little body, 45 ms.
SoundClip SynthPressSound();
// The win's confetti: a few soft bell pings rising and scattering, 0.9 s.
SoundClip SynthSparkleSound();
// The same sounds in float, before they are stored as 16-bit samples.
std::vector<float> MixDrawSound();
std::vector<float> MixPressSound();
std::vector<float> MixSparkleSound();

// Effects peak well below the music's peaks, so they sit under it rather than on top.
inline constexpr float kDrawSoundPeak = 0.25f;
inline constexpr float kPressSoundPeak = 0.2f;
inline constexpr float kSparkleSoundPeak = 0.18f;
