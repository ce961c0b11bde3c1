#pragma once
// Pitches: MIDI note numbers (A4 = 69 = 440 Hz, equal temperament) and note names
// such as "C4", "F#3" or "Bb2", so tunes read like a score.

#include <string_view>

namespace synth {

double MidiToFrequency(double midi);

// -1 for anything that is not a note name (a letter A-G, optional # or b, an octave
// from -1 to 9) or falls outside the MIDI range 0..127.
int NoteNameToMidi(std::string_view name);

}  // namespace synth
