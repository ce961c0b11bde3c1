/*
 * Each call renders its score afresh through the sequencer and returns a new clip; nothing is kept
 * between calls.
 */
#include "content/audio/music_clips.h"

#include "content/audio/tunes.h"

SoundClip SynthStartMusic() { return synth::RenderTune(synth::StartTune()); }

SoundClip SynthBackgroundMusic(int mood) { return synth::RenderTune(synth::BackgroundTune(mood)); }

SoundClip SynthWinMusic() { return synth::RenderTune(synth::WinTune()); }

SoundClip SynthLoseMusic() { return synth::RenderTune(synth::LoseTune()); }
