// "Drift": the first play loop. Eight bars in F major, one chord a bar.
#include "content/audio/background_tunes.h"
#include "content/audio/tune_builder.h"

namespace synth {
namespace {

// These values are positions in tune.voices, so they must keep the order of the list in DriftTune:
// bell, triangle, pluck, sine. Reordering one without the other still compiles, but gives the
// parts the wrong instruments.
enum DriftVoice { kBell, kPad, kPluck, kBass };

struct Bar {
    std::vector<const char*> pad;
    const char* bass;
    std::vector<const char*> pluck;  // four chord tones, low to high
};

}  // namespace

Tune DriftTune() {
    Tune tune;
    tune.name = "music-background-drift";
    tune.beatsPerMinute = 72.0;
    // Eight bars of four beats; at 72 beats a minute the loop lasts about 26.7 seconds. Adding or
    // removing a bar below means changing this too.
    tune.lengthBeats = 32.0;
    tune.loop = true;
    tune.melodyVoice = kBell;
    tune.seed = 11;
    tune.reverb = {.wet = 0.3f, .feedback = 0.8f, .damping = 0.35f, .roomScale = 1.1f};
    tune.voices = {
        {.kind = VoiceKind::Bell, .envelope = {0.005f, 0.8f, 0.35f, 0.7f}, .gain = 0.8f, .pan = 0.25f,
         .ringSeconds = 2.5f},
        {.kind = VoiceKind::Triangle, .envelope = {0.9f, 1.0f, 0.8f, 1.6f}, .gain = 0.144f, .pan = -0.1f,
         .lowPassHz = 1500.0f},
        {.kind = VoiceKind::Pluck, .envelope = {0.002f, 0.1f, 1.0f, 0.25f}, .gain = 0.95f, .pan = -0.35f,
         .ringSeconds = 1.8f, .brightness = 0.35f},
        {.kind = VoiceKind::Sine, .envelope = {0.02f, 0.6f, 0.6f, 0.5f}, .gain = 0.345f},
    };

    // The last chord keeps F in place of the third, a suspended C seventh, and so pulls back to
    // the F major of the first bar when the loop restarts.
    const Bar bars[] = {
        {{"F3", "A3", "C4", "E4"}, "F2", {"F4", "A4", "C5", "E5"}},
        {{"D3", "F3", "A3", "C4"}, "D2", {"D4", "F4", "A4", "C5"}},
        {{"Bb2", "D3", "F3", "A3"}, "Bb1", {"Bb3", "D4", "F4", "A4"}},
        {{"C3", "E3", "G3", "Bb3"}, "C2", {"C4", "E4", "G4", "Bb4"}},
        {{"A2", "C3", "E3", "G3"}, "A1", {"A3", "C4", "E4", "G4"}},
        {{"G2", "Bb2", "D3", "F3"}, "G1", {"G3", "Bb3", "D4", "F4"}},
        {{"Bb2", "D3", "F3", "A3"}, "Bb1", {"Bb3", "D4", "F4", "A4"}},
        {{"C3", "F3", "G3", "Bb3"}, "C2", {"C4", "F4", "G4", "Bb4"}},
    };
    // The order the eighths walk through the four chord tones.
    static constexpr int kPattern[8] = {0, 1, 2, 3, 1, 2, 3, 2};
    double beat = 0.0;
    for (const Bar& bar : bars) {
        // The chord is held just short of the bar, but the pad's 1.6 second release, nearly two
        // beats at this tempo, blends it into the next one.
        AddChord(tune, beat, 3.9, bar.pad, kPad, 0.8f);
        AddNote(tune, beat, 3.5, bar.bass, kBass, 0.8f);
        // Eight half-beat steps fill the bar. With kPattern the first bar plays F4 A4 C5 E5 A4 C5
        // E5 C5, the lowest tone sounding once, on the downbeat. The index reaches 3 unchecked, so
        // each bar's pluck list must hold at least four names.
        for (int step = 0; step < 8; ++step) {
            const float accent = step % 2 == 0 ? 0.6f : 0.45f;
            AddNote(tune, beat + 0.5 * step, 0.45, bar.pluck[static_cast<size_t>(kPattern[step])], kPluck, accent);
        }
        beat += 4.0;
    }

    // The bell line: long notes, room to breathe, ending on G so it leans back into C.
    struct Tone { double beat, length; const char* name; };
    // Beats count from the start of the tune, not of the bar: 16 opens the fifth bar. The G4 at 12
    // lasts three beats, which leaves beat 15 as a rest.
    static constexpr Tone kLine[] = {
        {0, 1.5, "C5"},  {1.5, 0.5, "A4"},  {2, 1, "C5"},    {3, 1, "F5"},
        {4, 2, "E5"},    {6, 1, "D5"},      {7, 1, "C5"},
        {8, 1.5, "D5"},  {9.5, 0.5, "C5"},  {10, 2, "A4"},
        {12, 3, "G4"},
        {16, 1, "A4"},   {17, 1, "C5"},     {18, 1.5, "E5"}, {19.5, 0.5, "D5"},
        {20, 2, "D5"},   {22, 1, "Bb4"},    {23, 1, "A4"},
        {24, 1, "F4"},   {25, 1, "A4"},     {26, 2, "C5"},
        {28, 1, "C5"},   {29, 1, "Bb4"},    {30, 2, "G4"},
    };
    for (const Tone& t : kLine) AddNote(tune, t.beat, t.length, t.name, kBell, 0.75f);
    return tune;
}

}  // namespace synth
