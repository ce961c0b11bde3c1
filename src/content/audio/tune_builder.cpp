/*
 * Turns note names into entries appended to a tune's note list; chords and arpeggios both go
 * through AddNote, which alone decides what happens to a bad name.
 */
#include "content/audio/tune_builder.h"

#include "content/audio/pitch.h"

namespace synth {

void AddNote(Tune& tune, double beat, double lengthBeats, const char* name, int voice, float velocity) {
    const int pitch = NoteNameToMidi(name ? name : "");
    if (pitch < 0) return;
    tune.notes.push_back(Note{beat, lengthBeats, pitch, voice, velocity});
}

void AddChord(Tune& tune, double beat, double lengthBeats, const std::vector<const char*>& names, int voice,
              float velocity) {
    for (const char* name : names) AddNote(tune, beat, lengthBeats, name, voice, velocity);
}

void AddArpeggio(Tune& tune, double beat, double stepBeats, double lengthBeats,
                 const std::vector<const char*>& names, int voice, float velocity) {
    for (const char* name : names) {
        AddNote(tune, beat, lengthBeats, name, voice, velocity);
        // Advances even when the name was dropped, so later notes keep their time: with step 0.5
        // from beat 0, the third name lands on 1.0 regardless.
        beat += stepBeats;
    }
}

}  // namespace synth
