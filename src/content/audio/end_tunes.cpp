// The two endings: a fanfare that climbs to a high C for a win, and a phrase that steps
// down to a low A for a loss.
#include "content/audio/tune_builder.h"
#include "content/audio/tunes.h"

namespace synth {

Tune WinTune() {
    // The enum sits inside the function because LoseTune uses the same names with other values:
    // kBass is 3 here and 2 there, and at namespace scope the two would clash. The order follows
    // the voices below.
    enum WinVoice { kBrass, kPad, kBell, kBass };
    Tune tune;
    tune.name = "music-win";
    tune.beatsPerMinute = 126.0;
    // Seven beats at 126 a minute last about 3.3 seconds; the tail then leaves room for the
    // releases, of up to 0.6 seconds, and the reverb.
    tune.lengthBeats = 7.0;
    tune.tailSeconds = 1.0;
    tune.melodyVoice = kBrass;
    tune.seed = 41;
    tune.reverb = {.wet = 0.25f, .feedback = 0.77f, .damping = 0.3f, .roomScale = 1.0f};
    tune.voices = {
        // A filtered soft saw with a little vibrato stands in for a mellow horn.
        {.kind = VoiceKind::SoftSaw, .envelope = {0.03f, 0.3f, 0.8f, 0.3f}, .gain = 0.38f, .lowPassHz = 2800.0f,
         .vibratoCents = 8.0f},
        {.kind = VoiceKind::Triangle, .envelope = {0.05f, 0.4f, 0.75f, 0.5f}, .gain = 0.146f, .pan = -0.25f,
         .lowPassHz = 2000.0f},
        {.kind = VoiceKind::Bell, .envelope = {0.003f, 0.6f, 0.3f, 0.6f}, .gain = 0.71f, .pan = 0.35f,
         .ringSeconds = 1.5f},
        {.kind = VoiceKind::Sine, .envelope = {0.01f, 0.5f, 0.6f, 0.3f}, .gain = 0.33f},
    };
    // Three pickup notes at beats 0, 0.5 and 1, each 0.45 long, so a small gap separates every
    // note from the next and the last clears before the G5 at 1.5.
    AddArpeggio(tune, 0, 0.5, 0.45, {"G4", "C5", "E5"}, kBrass, 0.7f);
    AddNote(tune, 1.5, 1.0, "G5", kBrass, 0.8f);
    // F5 and A5 belong to the F chord, while B5 lands at 3.5 with the G chord and leads by a half
    // step into the C6 at 4.
    AddArpeggio(tune, 2.5, 0.5, 0.45, {"F5", "A5", "B5"}, kBrass, 0.75f);
    AddNote(tune, 4.0, 3.0, "C6", kBrass, 0.9f);

    // The harmony goes C, F, G, C, changing at beats 2.5, 3.5 and 4. The bass notes below use the
    // same times, so a moved change has to be moved in both.
    AddChord(tune, 0, 2.5, {"C4", "E4", "G4"}, kPad, 0.8f);
    AddChord(tune, 2.5, 1.0, {"F4", "A4", "C5"}, kPad, 0.8f);
    AddChord(tune, 3.5, 0.5, {"G4", "B4", "D5"}, kPad, 0.8f);
    AddChord(tune, 4.0, 3.0, {"C4", "E4", "G4", "C5"}, kPad, 0.9f);
    // Bell notes start a quarter beat apart but last a whole beat, so they overlap into a shimmer
    // over the final chord. The last ends at 5.75, well inside the seven beats.
    AddArpeggio(tune, 4.0, 0.25, 1.0, {"C6", "E6", "G6", "C7"}, kBell, 0.6f);
    AddNote(tune, 0, 2.5, "C3", kBass, 0.8f);
    AddNote(tune, 2.5, 1.0, "F2", kBass, 0.8f);
    AddNote(tune, 3.5, 0.5, "G2", kBass, 0.8f);
    AddNote(tune, 4.0, 3.0, "C2", kBass, 0.9f);
    return tune;
}

Tune LoseTune() {
    enum LoseVoice { kLead, kPad, kBass };
    Tune tune;
    tune.name = "music-lose";
    tune.beatsPerMinute = 88.0;
    // Four and a half beats at 88 a minute, about 3.1 seconds before the tail. The last lead, pad
    // and bass notes all end exactly here.
    tune.lengthBeats = 4.5;
    tune.tailSeconds = 0.7;
    tune.melodyVoice = kLead;
    tune.seed = 43;
    tune.reverb = {.wet = 0.3f, .feedback = 0.8f, .damping = 0.4f, .roomScale = 1.1f};
    tune.voices = {
        {.kind = VoiceKind::Sine, .envelope = {0.05f, 0.4f, 0.7f, 0.45f}, .gain = 0.26f, .pan = 0.1f,
         .vibratoCents = 10.0f},
        {.kind = VoiceKind::Triangle, .envelope = {0.2f, 0.6f, 0.7f, 0.6f}, .gain = 0.121f, .pan = -0.2f,
         .lowPassHz = 1200.0f},
        {.kind = VoiceKind::Pluck, .envelope = {0.002f, 0.1f, 1.0f, 0.4f}, .gain = 0.64f, .ringSeconds = 2.5f,
         .brightness = 0.25f},
    };
    // Four falling notes at 0, 0.75, 1.5 and 2.25; the A4 at 3 completes the descent and is held
    // twice as long as a step.
    AddArpeggio(tune, 0, 0.75, 0.7, {"E5", "D5", "C5", "B4"}, kLead, 0.7f);
    AddNote(tune, 3.0, 1.5, "A4", kLead, 0.65f);

    // A minor, F, E, A minor. The changes at 1.5 and 2.25 meet the lead's C5 and B4, each a tone
    // of its new chord, and the G#3 in the E chord leads back to A.
    AddChord(tune, 0, 1.5, {"A3", "C4", "E4"}, kPad, 0.8f);
    AddChord(tune, 1.5, 0.75, {"F3", "A3", "C4"}, kPad, 0.8f);
    AddChord(tune, 2.25, 0.75, {"E3", "G#3", "B3"}, kPad, 0.8f);
    AddChord(tune, 3.0, 1.5, {"A3", "C4", "E4"}, kPad, 0.7f);
    AddNote(tune, 0, 1.5, "A2", kBass, 0.7f);
    AddNote(tune, 1.5, 0.75, "F2", kBass, 0.7f);
    AddNote(tune, 2.25, 0.75, "E2", kBass, 0.7f);
    // An octave below the opening A2, so the phrase settles lower than it began.
    AddNote(tune, 3.0, 1.5, "A1", kBass, 0.7f);
    return tune;
}

}  // namespace synth
