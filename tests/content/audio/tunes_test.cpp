// The scores behind the music: every note playable, phrases shaped as intended.
#include "content/audio/tunes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using synth::Note;
using synth::Tune;

// The three moods are written out here, while other tests count up to kBackgroundMoods. A new mood
// has to be added to this list to be covered by the checks that use it.
std::vector<Tune> AllTunes() {
    return {synth::StartTune(), synth::BackgroundTune(1), synth::BackgroundTune(2), synth::BackgroundTune(3),
            synth::WinTune(), synth::LoseTune()};
}

TEST(Tunes, EveryNoteIsPlayableAndInsideItsTune) {
    for (const Tune& tune : AllTunes()) {
        // These two stop the whole test at the first empty tune, since the loops below would have
        // nothing to check and pass.
        ASSERT_FALSE(tune.notes.empty()) << tune.name;
        ASSERT_FALSE(tune.voices.empty()) << tune.name;
        for (const Note& n : tune.notes) {
            EXPECT_GE(n.voice, 0) << tune.name;
            EXPECT_LT(n.voice, static_cast<int>(tune.voices.size())) << tune.name;
            // A comfortable range: nothing rumbling below A0 or shrill above C8.
            EXPECT_GE(n.pitch, 21) << tune.name;
            EXPECT_LE(n.pitch, 108) << tune.name;
            EXPECT_GT(n.lengthBeats, 0.0) << tune.name;
            EXPECT_GE(n.startBeat, 0.0) << tune.name;
            // Only the start must lie inside the tune; a note may ring on past the end.
            EXPECT_LT(n.startBeat, tune.lengthBeats) << tune.name;
            EXPECT_GT(n.velocity, 0.0f) << tune.name;
            EXPECT_LE(n.velocity, 1.0f) << tune.name;
        }
        EXPECT_GE(tune.melodyVoice, 0) << tune.name;
        EXPECT_LT(tune.melodyVoice, static_cast<int>(tune.voices.size())) << tune.name;
    }
}

TEST(Tunes, EveryVoiceIsUsedAndNoneIsHarsh) {
    for (const Tune& tune : AllTunes()) {
        std::set<int> used;
        for (const Note& n : tune.notes) used.insert(n.voice);
        // Counts distinct voice indices. With the range check in the test above, equal sizes mean
        // that no voice is left without a note.
        EXPECT_EQ(used.size(), tune.voices.size()) << tune.name;
        for (const synth::Voice& v : tune.voices) {
            // The one voice with real harmonics always goes through a filter.
            if (v.kind == synth::VoiceKind::SoftSaw) {
                EXPECT_GT(v.lowPassHz, 0.0f) << tune.name;
                EXPECT_LE(v.lowPassHz, 3000.0f) << tune.name;
            }
        }
    }
}

TEST(Tunes, OnlyTheBackgroundsLoop) {
    EXPECT_FALSE(synth::StartTune().loop);
    EXPECT_FALSE(synth::WinTune().loop);
    EXPECT_FALSE(synth::LoseTune().loop);
    for (int mood = 1; mood <= synth::kBackgroundMoods; ++mood) EXPECT_TRUE(synth::BackgroundTune(mood).loop) << mood;
}

TEST(Tunes, BackgroundsDifferInTempoAndKey) {
    std::set<double> tempos;
    // A set of sets: two moods built from the same pitch classes would fall together and bring the
    // count below three.
    std::set<std::set<int>> keys;
    for (int mood = 1; mood <= synth::kBackgroundMoods; ++mood) {
        const Tune tune = synth::BackgroundTune(mood);
        tempos.insert(tune.beatsPerMinute);
        std::set<int> pitchClasses;
        // Drops the octave, so 60 and 72 both count as 0. Moving a tune up by an octave does not
        // make it a different key.
        for (const Note& n : tune.notes) pitchClasses.insert(n.pitch % 12);
        keys.insert(pitchClasses);
    }
    // Three is written as a number, so this changes together with kBackgroundMoods.
    EXPECT_EQ(tempos.size(), 3u);
    EXPECT_EQ(keys.size(), 3u);
}

TEST(Tunes, TheWinPhraseClimbsToItsTop) {
    const std::vector<Note> melody = synth::MelodyNotes(synth::WinTune());
    // At least four notes give both halves two or more, and make the calls to front, back and half
    // - 1 valid.
    ASSERT_GE(melody.size(), 4u);
    EXPECT_GT(melody.back().pitch, melody.front().pitch);
    // The last note is the highest, though an earlier one may equal it.
    for (const Note& n : melody) EXPECT_LE(n.pitch, melody.back().pitch);
    // And the climb is most of the way: its second half sits above its first.
    const size_t half = melody.size() / 2;
    // The halves are judged by the notes at their edges. With five notes half is 2: the note at
    // index 1 must lie below the last, and the one at index 2 no lower than the first.
    EXPECT_LT(melody[half - 1].pitch, melody.back().pitch);
    EXPECT_LE(melody.front().pitch, melody[half].pitch);
}

TEST(Tunes, TheLosePhraseStepsDown) {
    const std::vector<Note> melody = synth::MelodyNotes(synth::LoseTune());
    ASSERT_GE(melody.size(), 3u);
    EXPECT_LT(melody.back().pitch, melody.front().pitch);
    // Each note must be strictly lower than the one before, so a repeated pitch fails too.
    for (size_t i = 1; i < melody.size(); ++i) EXPECT_LT(melody[i].pitch, melody[i - 1].pitch) << i;
}

}  // namespace
