#pragma once
// The game's music as scores: the notes, voices and tempo of each track. The clips are
// rendered from these (music_clips.h); tests read the notes to check a phrase's shape.

#include "content/audio/sequencer.h"

namespace synth {

Tune StartTune();  // short and bright, while the player picks a mode
// Calm loops for play: 1 "Drift" (F major), 2 "Lantern" (F# minor waltz),
// 3 "Harbour" (Db major). Any other mood gives an empty tune.
Tune BackgroundTune(int mood);
Tune WinTune();    // a rising fanfare
Tune LoseTune();   // a gentle falling phrase

inline constexpr int kBackgroundMoods = 3;

}  // namespace synth
