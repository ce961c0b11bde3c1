/*
 * Converts MIDI numbers to hertz, and note names to MIDI numbers by reading letter, accidental,
 * sign and octave digit in turn.
 */
#include "content/audio/pitch.h"

#include <cmath>

namespace synth {

// Twelve semitones double the frequency: 81 gives 880 Hz.
double MidiToFrequency(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

int NoteNameToMidi(std::string_view name) {
    if (name.empty()) return -1;
    // Semitones above C for the letters A..G.
    static constexpr int kLetterSemitone[7] = {9, 11, 0, 2, 4, 5, 7};
    char letter = name[0];
    if (letter >= 'a' && letter <= 'g') letter = static_cast<char>(letter - 'a' + 'A');
    if (letter < 'A' || letter > 'G') return -1;
    int semitone = kLetterSemitone[letter - 'A'];
    size_t at = 1;
    if (at < name.size() && (name[at] == '#' || name[at] == 'b')) {
        semitone += name[at] == '#' ? 1 : -1;
        ++at;
    }
    bool negative = false;
    if (at < name.size() && name[at] == '-') {
        negative = true;
        ++at;
    }
    // Exactly one octave digit must follow.
    if (at + 1 != name.size() || name[at] < '0' || name[at] > '9') return -1;
    const int octave = (name[at] - '0') * (negative ? -1 : 1);
    if (octave < -1) return -1;
    // Octave -1 starts at 0, so "F#3" gives (3 + 1) * 12 + 6 = 54. The range check is still
    // needed: "Cb-1" comes to -1 and "G#9" to 128.
    const int midi = (octave + 1) * 12 + semitone;
    return midi >= 0 && midi <= 127 ? midi : -1;
}

}  // namespace synth
