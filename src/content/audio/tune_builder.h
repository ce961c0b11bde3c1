#pragma once
// Shorthand for writing tunes by note name: a note, a chord, a broken chord.
// A name that is not a note is left out (and the tune tests catch the gap).

#include <vector>

#include "content/audio/sequencer.h"

namespace synth {

void AddNote(Tune& tune, double beat, double lengthBeats, const char* name, int voice, float velocity);
void AddChord(Tune& tune, double beat, double lengthBeats, const std::vector<const char*>& names, int voice,
              float velocity);
// One note of the list every stepBeats, in order, each held lengthBeats.
void AddArpeggio(Tune& tune, double beat, double stepBeats, double lengthBeats,
                 const std::vector<const char*>& names, int voice, float velocity);

}  // namespace synth
