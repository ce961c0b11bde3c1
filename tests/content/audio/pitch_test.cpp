/*
 * Pins down the conversion from MIDI numbers to hertz and the parsing of note names to MIDI
 * numbers.
 */
#include "content/audio/pitch.h"

#include <gtest/gtest.h>

namespace {

TEST(Pitch, MidiNumbersMapToEqualTemperedFrequencies) {
    EXPECT_DOUBLE_EQ(synth::MidiToFrequency(69), 440.0);
    // Twelve semitones double the frequency, so 81 gives 440 * 2 and 57 gives 440 / 2. Middle C is
    // nine semitones under 69: 440 * 2^(-9/12) = 261.6256.
    EXPECT_DOUBLE_EQ(synth::MidiToFrequency(81), 880.0);
    EXPECT_DOUBLE_EQ(synth::MidiToFrequency(57), 220.0);
    EXPECT_NEAR(synth::MidiToFrequency(60), 261.6256, 1e-4);
    EXPECT_NEAR(synth::MidiToFrequency(61) / synth::MidiToFrequency(60), 1.0594631, 1e-7);
}

struct NameCase {
    const char* name;
    int midi;
};

class NoteNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(NoteNames, ParseToMidiOrMinusOne) {
    EXPECT_EQ(synth::NoteNameToMidi(GetParam().name), GetParam().midi) << GetParam().name;
}

// A number is 12 * (octave + 1) + semitone: F#3 is 48 + 6 = 54. An accidental leaves the written
// octave alone, so Cb4 is 60 - 1 = 59. G#9 comes to 128, one past MIDI.
INSTANTIATE_TEST_SUITE_P(
    Table, NoteNames,
    ::testing::Values(NameCase{"A4", 69}, NameCase{"C4", 60}, NameCase{"C-1", 0}, NameCase{"G9", 127},
                      NameCase{"F#3", 54}, NameCase{"Bb2", 46}, NameCase{"Db5", 73}, NameCase{"Cb4", 59},
                      NameCase{"B#3", 60}, NameCase{"E#4", 65}, NameCase{"c4", 60}, NameCase{"bb3", 58},
                      // not notes, or outside MIDI
                      NameCase{"", -1}, NameCase{"H2", -1}, NameCase{"C", -1}, NameCase{"C#", -1},
                      NameCase{"C10", -1}, NameCase{"C4x", -1}, NameCase{"#4", -1}, NameCase{"G#9", -1},
                      NameCase{"Cb-1", -1}, NameCase{"C-2", -1}, NameCase{"C--1", -1}, NameCase{"Cx4", -1}));

}  // namespace
