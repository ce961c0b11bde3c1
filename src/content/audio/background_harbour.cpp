// "Harbour": the third play loop. Twelve bars in Db major at an easy walk: a warm
// filtered pad, bell arpeggios drifting on the right, a soft triangle line.
#include "content/audio/background_tunes.h"
#include "content/audio/tune_builder.h"

namespace synth {
namespace {

// Positions in tune.voices, in the order HarbourTune lists them. The numbers hold for this tune
// alone: kBell is 2 here but 0 in DriftTune.
enum HarbourVoice { kLead, kPad, kBell, kBass };

// The other loops define their own Bar with different fields or names; the unnamed namespace keeps
// these types apart, where one shared name in synth would break the one-definition rule.
struct Bar {
    std::vector<const char*> pad;
    const char* bass;
    std::vector<const char*> bells;  // four chord tones, low to high
};

}  // namespace

Tune HarbourTune() {
    Tune tune;
    tune.name = "music-background-harbour";
    tune.beatsPerMinute = 92.0;
    // Twelve bars of four beats, about 31.3 seconds at 92 beats a minute. It has to match the rows
    // of bars and the end of kLine.
    tune.lengthBeats = 48.0;
    tune.loop = true;
    tune.melodyVoice = kLead;
    tune.seed = 37;
    tune.reverb = {.wet = 0.28f, .feedback = 0.78f, .damping = 0.3f, .roomScale = 0.9f};
    tune.voices = {
        {.kind = VoiceKind::Triangle, .envelope = {0.03f, 0.4f, 0.6f, 0.4f}, .gain = 0.37f, .pan = -0.15f,
         .lowPassHz = 2500.0f, .vibratoCents = 6.0f},
        {.kind = VoiceKind::SoftSaw, .envelope = {1.0f, 1.5f, 0.7f, 1.8f}, .gain = 0.127f, .pan = 0.2f,
         .lowPassHz = 900.0f},
        {.kind = VoiceKind::Bell, .envelope = {0.003f, 0.5f, 0.0f, 0.4f}, .gain = 0.66f, .pan = 0.4f,
         .ringSeconds = 1.2f},
        {.kind = VoiceKind::Sine, .envelope = {0.03f, 0.8f, 0.5f, 0.4f}, .gain = 0.36f},
    };

    // The bass is written apart from the pad because it need not be the chord's root: the fifth
    // bar puts F2 under a Db major seventh. The last bar is an Ab seventh, the dominant, which
    // resolves to the opening Db as the loop comes round.
    const Bar bars[] = {
        {{"Db3", "F3", "Ab3", "C4"}, "Db2", {"Db5", "F5", "Ab5", "C6"}},
        {{"Bb2", "Db3", "F3", "Ab3"}, "Bb1", {"Bb4", "Db5", "F5", "Ab5"}},
        {{"Gb2", "Bb2", "Db3", "F3"}, "Gb2", {"Gb4", "Bb4", "Db5", "F5"}},
        {{"Ab2", "Db3", "Eb3", "Gb3"}, "Ab1", {"Ab4", "Db5", "Eb5", "Gb5"}},
        {{"Db3", "F3", "Ab3", "C4"}, "F2", {"F4", "Ab4", "C5", "F5"}},
        {{"Eb3", "Gb3", "Bb3", "Db4"}, "Eb2", {"Eb4", "Gb4", "Bb4", "Db5"}},
        {{"Gb2", "Bb2", "Db3", "F3"}, "Gb2", {"Gb4", "Bb4", "Db5", "F5"}},
        {{"Ab2", "C3", "Eb3", "Ab3"}, "Ab1", {"Ab4", "C5", "Eb5", "Ab5"}},
        {{"F2", "Ab2", "C3", "Eb3"}, "F2", {"F4", "Ab4", "C5", "Eb5"}},
        {{"Bb2", "Db3", "F3", "Ab3"}, "Bb1", {"Bb4", "Db5", "F5", "Ab5"}},
        {{"Gb2", "Bb2", "Db3", "F3"}, "Gb2", {"Gb4", "Bb4", "Db5", "F5"}},
        {{"Ab2", "C3", "Eb3", "Gb3"}, "Ab1", {"Ab4", "C5", "Eb5", "Gb5"}},
    };
    // Skips between chord tones instead of climbing: the first bar gives Db5 Ab5 F5 C6 Ab5 F5 C6
    // Ab5. Entries must stay within 0 to 3, the positions in a bar's bells.
    static constexpr int kPattern[8] = {0, 2, 1, 3, 2, 1, 3, 2};
    double beat = 0.0;
    for (const Bar& bar : bars) {
        AddChord(tune, beat, 3.9, bar.pad, kPad, 0.8f);
        AddNote(tune, beat, 1.5, bar.bass, kBass, 0.85f);
        // A softer second stroke on the third beat. Each stroke stops half a beat, about 0.33
        // seconds, before the next, and the bass voice's 0.4 second release covers that gap.
        AddNote(tune, beat + 2.0, 1.5, bar.bass, kBass, 0.6f);
        for (int step = 0; step < 8; ++step) {
            // Three levels mark the metre: the downbeat is loudest, steps 2, 4 and 6 fall on the
            // other beats, and the odd steps between them are quietest.
            const float accent = step == 0 ? 0.7f : (step % 2 == 0 ? 0.5f : 0.38f);
            AddNote(tune, beat + 0.5 * step, 0.4, bar.bells[static_cast<size_t>(kPattern[step])], kBell, accent);
        }
        beat += 4.0;
    }

    struct Tone { double beat, length; const char* name; };
    // Each note starts where the one before it ends, with no rests, up to beat 48. The closing Eb4
    // then steps up to the F4 that opens the loop again.
    static constexpr Tone kLine[] = {
        {0, 1, "F4"},     {1, 1, "Ab4"},     {2, 2, "C5"},
        {4, 1.5, "Db5"},  {5.5, 0.5, "C5"},  {6, 2, "Ab4"},
        {8, 2, "Bb4"},    {10, 1, "Ab4"},    {11, 1, "F4"},
        {12, 4, "Eb4"},
        {16, 1, "F4"},    {17, 1, "Ab4"},    {18, 1.5, "Db5"}, {19.5, 0.5, "Eb5"},
        {20, 2, "F5"},    {22, 1, "Eb5"},    {23, 1, "Db5"},
        {24, 3, "Bb4"},   {27, 1, "Db5"},
        {28, 4, "C5"},
        {32, 1, "Ab4"},   {33, 1, "C5"},     {34, 2, "Eb5"},
        {36, 1.5, "Db5"}, {37.5, 0.5, "C5"}, {38, 2, "Ab4"},
        {40, 1, "Bb4"},   {41, 1, "Ab4"},    {42, 2, "F4"},
        {44, 2, "Gb4"},   {46, 2, "Eb4"},
    };
    for (const Tone& t : kLine) AddNote(tune, t.beat, t.length, t.name, kLead, 0.7f);
    return tune;
}

}  // namespace synth
