// The start theme: four chords in D major, a rising bell line and plucked arpeggios,
// ending on a held D chord that rings out while the player picks a mode.
#include "content/audio/tune_builder.h"
#include "content/audio/tunes.h"

namespace synth {
namespace {
// Each value is an index into tune.voices, so the enum and that list must keep the same order:
// kPad is 2 and has to meet the Triangle entry.
enum StartVoice { kBell, kPluck, kPad, kBass };
}

Tune StartTune() {
    Tune tune;
    tune.name = "music-start";
    tune.beatsPerMinute = 116.0;
    // At 116 beats a minute, 8 beats last 8 * 60 / 116, about 4.14 seconds.
    tune.lengthBeats = 8.0;
    tune.tailSeconds = 1.2;
    tune.melodyVoice = kBell;
    tune.seed = 5;
    tune.reverb = {.wet = 0.25f, .feedback = 0.76f, .damping = 0.3f, .roomScale = 1.0f};
    tune.voices = {
        {.kind = VoiceKind::Bell, .envelope = {0.004f, 0.6f, 0.45f, 0.6f}, .gain = 0.52f, .pan = 0.2f,
         .ringSeconds = 2.0f},
        {.kind = VoiceKind::Pluck, .envelope = {0.002f, 0.1f, 1.0f, 0.3f}, .gain = 0.95f, .pan = -0.3f,
         .ringSeconds = 1.6f, .brightness = 0.7f},
        {.kind = VoiceKind::Triangle, .envelope = {0.15f, 0.5f, 0.7f, 0.6f}, .gain = 0.146f,
         .lowPassHz = 2200.0f},
        {.kind = VoiceKind::Sine, .envelope = {0.01f, 0.5f, 0.6f, 0.4f}, .gain = 0.3f},
    };
    // The pads change every two beats, and a length of 1.9 ends each of the first three chords 0.1
    // beat before the next begins.
    AddChord(tune, 0, 1.9, {"D3", "F#3", "A3"}, kPad, 0.8f);
    AddChord(tune, 2, 1.9, {"G3", "B3", "D4"}, kPad, 0.8f);
    AddChord(tune, 4, 1.9, {"A3", "C#4", "E4"}, kPad, 0.8f);
    AddChord(tune, 6, 2.0, {"D4", "F#4", "A4"}, kPad, 0.9f);
    AddArpeggio(tune, 0, 0.5, 0.45, {"D4", "F#4", "A4", "D5"}, kPluck, 0.6f);
    AddArpeggio(tune, 2, 0.5, 0.45, {"G4", "B4", "D5", "G5"}, kPluck, 0.6f);
    AddArpeggio(tune, 4, 0.5, 0.45, {"A4", "C#5", "E5", "A5"}, kPluck, 0.65f);
    // Twice as fast as the runs before it, with long overlapping notes: they start at 6, 6.25, 6.5
    // and 6.75, and the last is held to beat 8.25, past lengthBeats.
    AddArpeggio(tune, 6, 0.25, 1.5, {"D5", "F#5", "A5", "D6"}, kPluck, 0.6f);
    // A step of 2 beats turns the arpeggio into a bass line, one root under each chord.
    AddArpeggio(tune, 0, 2.0, 1.9, {"D2", "G2", "A2", "D2"}, kBass, 0.8f);

    AddNote(tune, 0, 1, "A4", kBell, 0.7f);
    AddNote(tune, 1, 1, "D5", kBell, 0.75f);
    AddNote(tune, 2, 1, "B4", kBell, 0.7f);
    AddNote(tune, 3, 0.5, "D5", kBell, 0.7f);
    AddNote(tune, 3.5, 0.5, "G5", kBell, 0.75f);
    AddNote(tune, 4, 1, "E5", kBell, 0.75f);
    AddNote(tune, 5, 0.5, "C#5", kBell, 0.7f);
    AddNote(tune, 5.5, 0.5, "E5", kBell, 0.75f);
    // Starts with the last chord and ends exactly on beat 8.
    AddNote(tune, 6, 2, "F#5", kBell, 0.85f);
    return tune;
}

}  // namespace synth
