// "Lantern": the second play loop. A twelve-bar waltz in F# minor: plucked bass on the
// first beat, plucked chords on the second and third, a sine melody over a faint pad.
#include "content/audio/background_tunes.h"
#include "content/audio/tune_builder.h"

namespace synth {
namespace {

// Positions in tune.voices. The strum and the bass are both plucks, so swapping those two would be
// easy to miss: they differ in ring time, brightness, gain and pan.
enum LanternVoice { kLead, kStrum, kBass, kPad };

// One chord list serves both the pad, which sounds it together, and the strums, which play it in
// list order; written low to high, it gives an upward stroke.
struct Bar {
    const char* bass;
    std::vector<const char*> chord;
};

}  // namespace

Tune LanternTune() {
    Tune tune;
    tune.name = "music-background-lantern";
    tune.beatsPerMinute = 84.0;
    // Twelve bars of three beats, about 25.7 seconds at 84 beats a minute.
    tune.lengthBeats = 36.0;
    tune.loop = true;
    tune.melodyVoice = kLead;
    tune.seed = 23;
    tune.reverb = {.wet = 0.32f, .feedback = 0.82f, .damping = 0.4f, .roomScale = 1.25f};
    tune.voices = {
        {.kind = VoiceKind::Sine, .envelope = {0.08f, 0.3f, 0.75f, 0.5f}, .gain = 0.19f, .pan = 0.15f,
         .vibratoCents = 12.0f},
        {.kind = VoiceKind::Pluck, .envelope = {0.002f, 0.1f, 1.0f, 0.3f}, .gain = 0.61f, .pan = -0.25f,
         .ringSeconds = 2.2f, .brightness = 0.5f},
        {.kind = VoiceKind::Pluck, .envelope = {0.002f, 0.1f, 1.0f, 0.4f}, .gain = 0.83f, .ringSeconds = 3.0f,
         .brightness = 0.25f},
        {.kind = VoiceKind::Triangle, .envelope = {1.2f, 1.0f, 0.8f, 2.0f}, .gain = 0.104f, .pan = 0.3f,
         .lowPassHz = 1000.0f},
    };

    // The last two bars share the bass C#2 while the chord's F#4 falls to F4. That F is the
    // leading tone of F# minor, so the loop's end pulls back to its first chord.
    const Bar bars[] = {
        {"F#2", {"A3", "C#4", "F#4"}}, {"D2", {"A3", "D4", "F#4"}},   {"A2", {"A3", "C#4", "E4"}},
        {"E2", {"G#3", "B3", "E4"}},   {"F#2", {"A3", "C#4", "F#4"}}, {"B1", {"B3", "D4", "F#4"}},
        {"E2", {"G#3", "B3", "E4"}},   {"A2", {"A3", "C#4", "E4"}},   {"D2", {"A3", "D4", "F#4"}},
        {"B1", {"B3", "D4", "F#4"}},   {"C#2", {"C#4", "F#4", "G#4"}}, {"C#2", {"C#4", "F4", "G#4"}},
    };
    double beat = 0.0;
    for (const Bar& bar : bars) {
        AddNote(tune, beat, 2.8, bar.bass, kBass, 0.8f);
        AddChord(tune, beat, 2.9, bar.chord, kPad, 0.8f);
        // A light strum: the strings follow each other by a thirtieth of a beat.
        AddArpeggio(tune, beat + 1.0, 0.03, 0.9, bar.chord, kStrum, 0.55f);
        // The second strum is softer, as the third beat of a waltz. Its strings start at 2.00,
        // 2.03 and 2.06 beats into the bar, and the last stops at 2.96, just before the next bar's
        // bass at 3.
        AddArpeggio(tune, beat + 2.0, 0.03, 0.9, bar.chord, kStrum, 0.45f);
        beat += 3.0;
    }

    struct Tone { double beat, length; const char* name; };
    // Beats run from the start of the tune, three to a bar, so 21 opens the eighth bar. The final
    // F4 matches the last chord's leading tone and wants to rise to F#.
    static constexpr Tone kLine[] = {
        {0, 2, "C#5"},    {2, 1, "B4"},
        {3, 1.5, "A4"},   {4.5, 0.5, "F#4"}, {5, 1, "A4"},
        {6, 2, "E5"},     {8, 1, "C#5"},
        {9, 3, "B4"},
        {12, 1, "C#5"},   {13, 1, "D5"},     {14, 1, "C#5"},
        {15, 2, "B4"},    {17, 1, "F#4"},
        {18, 1.5, "G#4"}, {19.5, 0.5, "B4"}, {20, 1, "E5"},
        {21, 3, "C#5"},
        {24, 1, "D5"},    {25, 1, "F#5"},    {26, 1, "E5"},
        {27, 2, "D5"},    {29, 1, "B4"},
        {30, 1.5, "G#4"}, {31.5, 0.5, "A4"}, {32, 1, "B4"},
        {33, 2, "G#4"},   {35, 1, "F4"},
    };
    for (const Tone& t : kLine) AddNote(tune, t.beat, t.length, t.name, kLead, 0.7f);
    return tune;
}

}  // namespace synth
