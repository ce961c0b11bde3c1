#pragma once
// A tune is a list of notes played by a small band of voices at a tempo; the sequencer
// renders it into a stereo clip. A looped tune is rendered as a circle: notes and reverb
// that ring past the end continue at the start, so the loop has no seam.

#include <cstdint>
#include <string>
#include <vector>

#include "content/audio/reverb.h"
#include "content/audio/voice.h"
#include "platform/audio/audio.h"

namespace synth {

struct Note {
    double startBeat = 0.0;
    double lengthBeats = 1.0;
    int pitch = 60;  // MIDI note number
    int voice = 0;   // index into Tune::voices
    float velocity = 0.8f;
};

struct Tune {
    std::string name;
    double beatsPerMinute = 120.0;
    double lengthBeats = 4.0;  // a loop's length, or where a one-shot's ring-out begins
    bool loop = false;
    double tailSeconds = 1.0;  // one-shots: ring-out after lengthBeats; loops ignore it
    std::vector<Voice> voices;
    std::vector<Note> notes;
    int melodyVoice = 0;       // the voice that carries the tune's line
    ReverbSettings reverb;
    float targetRms = 0.1f;    // -20 dBFS
    uint32_t seed = 1;         // plucks' noise; the same seed gives the same samples
};

// Beyond this a tune is refused: an empty clip rather than an enormous buffer.
inline constexpr double kMaxTuneSeconds = 120.0;

// The tune's mix in float, interleaved stereo at 44.1 kHz, limited to under full scale.
// Notes with an unknown voice, a pitch outside MIDI, or no length are left out; a tune
// without tempo or length gives no samples. A loop's notes that start past its end are
// wrapped into it.
std::vector<float> MixTune(const Tune& tune);
// The mix as a clip of 16-bit samples, named after the tune.
SoundClip RenderTune(const Tune& tune);

double TuneSeconds(const Tune& tune);

// The melody voice's notes in the order they sound.
std::vector<Note> MelodyNotes(const Tune& tune);

}  // namespace synth
