#pragma once
// The three play loops, one file each.

#include "content/audio/sequencer.h"

namespace synth {

Tune DriftTune();    // F major, 72 bpm: a slow pad, a soft bell line, plucked eighths
Tune LanternTune();  // F# minor waltz, 84 bpm: plucked bass and chords, a flute-like sine
Tune HarbourTune();  // Db major, 92 bpm: a warm filtered pad, bell arpeggios, a triangle line

}  // namespace synth
