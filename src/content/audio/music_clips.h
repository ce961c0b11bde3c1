#pragma once
// The game's music, rendered from the scores in tunes.h: stereo, 44.1 kHz, about
// -20 dBFS RMS, peaks under 0.98.

#include "platform/audio/audio.h"

SoundClip SynthStartMusic();
// mood 1, 2 or 3: three different play loops, seamless when repeated.
// Any other mood gives an empty clip.
SoundClip SynthBackgroundMusic(int mood);
SoundClip SynthWinMusic();
SoundClip SynthLoseMusic();
