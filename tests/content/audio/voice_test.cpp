/*
 * Renders single notes and chords through each kind of voice and measures length, pitch, level and
 * tone. A note lasts its gate, given in frames, plus the release of its envelope, and replaces
 * whatever the output buffer held. The parameterised tests hold for all five kinds; the later ones
 * take the kind that shows one effect most plainly. Seeds matter for chords, where successive
 * notes take successive seeds.
 */
#include "content/audio/voice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "content/audio/clip_measures.h"

namespace {

using synth::Voice;
using synth::VoiceKind;

// The release of 0.2 s is 8820 frames, a number the length checks below depend on.
Voice MakeVoice(VoiceKind kind) {
    return Voice{.kind = kind, .envelope = {0.01f, 0.1f, 0.6f, 0.2f}, .gain = 0.5f, .lowPassHz = 2000.0f,
                 .vibratoCents = 0.0f, .ringSeconds = 1.0f, .brightness = 0.5f};
}

class EveryVoice : public ::testing::TestWithParam<VoiceKind> {};

TEST_P(EveryVoice, NoteLastsGatePlusReleaseAndSoundsAtItsPitch) {
    const Voice voice = MakeVoice(GetParam());
    std::vector<float> out;
    synth::RenderNote(voice, 440.0, 1.0f, 22050, 3, out);
    ASSERT_EQ(out.size(), 22050u + 8820u);
    EXPECT_TRUE(audio_test::AllFinite(out));
    EXPECT_GT(audio_test::Rms(out), 0.01);
    // Half as much again as the gain leaves room for kinds whose waves overshoot, while still
    // catching one that is scaled wrongly.
    EXPECT_LE(audio_test::Peak(out), voice.gain * 1.5f);
    // From 0.05 s to 0.25 s, past the attack and well before the gate ends at 0.5 s.
    const std::vector<float> body = audio_test::Slice(out, 2205, 8820);
    EXPECT_NEAR(audio_test::StrongestFrequency(body, 420, 460, 0.5), 440.0, 2.0);
    EXPECT_LT(std::fabs(out.back()), 1e-3f);  // released to silence
}

// Chords are rendered together for speed; they must sound exactly like their notes added.
TEST_P(EveryVoice, ChordIsTheSumOfItsNotes) {
    const Voice voice = MakeVoice(GetParam());
    std::vector<float> chord, a, b, c;
    // Seed 40 covers the whole chord: its notes use 40, 41 and 42 in order, so the single renders
    // below must be given the same numbers to match.
    synth::RenderChord(voice, {220.0, 277.18, 329.63}, 0.8f, 10000, 40, chord);
    synth::RenderNote(voice, 220.0, 0.8f, 10000, 40, a);
    synth::RenderNote(voice, 277.18, 0.8f, 10000, 41, b);
    synth::RenderNote(voice, 329.63, 0.8f, 10000, 42, c);
    ASSERT_EQ(chord.size(), a.size());
    for (size_t i = 0; i < chord.size(); ++i) ASSERT_NEAR(chord[i], a[i] + b[i] + c[i], 1e-5f) << i;
}

INSTANTIATE_TEST_SUITE_P(Kinds, EveryVoice,
                         ::testing::Values(VoiceKind::Sine, VoiceKind::Triangle, VoiceKind::SoftSaw, VoiceKind::Pluck,
                                           VoiceKind::Bell));

TEST(Voice, VelocityScalesTheLevel) {
    const Voice voice = MakeVoice(VoiceKind::Triangle);
    std::vector<float> loud, soft;
    synth::RenderNote(voice, 330.0, 1.0f, 5000, 1, loud);
    synth::RenderNote(voice, 330.0, 0.25f, 5000, 1, soft);
    // A quarter of the velocity gives a quarter of the level, so velocity acts as a plain factor
    // and does not change the tone.
    EXPECT_NEAR(audio_test::Rms(soft) / audio_test::Rms(loud), 0.25, 1e-3);
}

TEST(Voice, SilentOrNonsenseNotesGiveSilenceOfTheRightLength) {
    const Voice voice = MakeVoice(VoiceKind::Sine);
    std::vector<float> out;
    for (float velocity : {0.0f, -1.0f, std::nanf("")}) {
        synth::RenderNote(voice, 440.0, velocity, 1000, 1, out);
        // Even a silent note keeps its full length, 1000 frames of gate and 8820 of release, so
        // callers can rely on the size.
        EXPECT_EQ(out.size(), 1000u + 8820u);
        EXPECT_EQ(audio_test::Peak(out), 0.0f);
    }
    for (double hz : {0.0, -440.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
        synth::RenderNote(voice, hz, 1.0f, 1000, 1, out);
        EXPECT_EQ(audio_test::Peak(out), 0.0f) << hz;
    }
    // A negative gate counts as none, which leaves the release alone. The buffer shrinks from 9820
    // frames to 8820, so it is resized and not appended to.
    synth::RenderNote(voice, 440.0, 1.0f, -50, 1, out);
    EXPECT_EQ(out.size(), 8820u);
    EXPECT_TRUE(audio_test::AllFinite(out));
}

TEST(Voice, VibratoWobblesThePitchAroundTheNote) {
    Voice voice = MakeVoice(VoiceKind::Sine);
    voice.lowPassHz = 0.0f;
    // 30 cents above 440 Hz is about 447.7 Hz, well inside the range searched below.
    voice.vibratoCents = 30.0f;
    std::vector<float> out;
    synth::RenderNote(voice, 440.0, 1.0f, 44100, 1, out);
    // In short windows the pitch moves about; on average it stays on the note.
    double lowest = 1e9, highest = 0, sum = 0;
    int windows = 0;
    // Windows of 46 ms, each starting 512 frames after the last, are short enough to follow the
    // wobble. There are 83 of them, spread over the held second.
    for (size_t at = 0; at + 2048 < 44100; at += 512, ++windows) {
        const double hz = audio_test::StrongestFrequency(audio_test::Slice(out, at, 2048), 425, 455, 0.25);
        lowest = std::min(lowest, hz);
        highest = std::max(highest, hz);
        sum += hz;
    }
    EXPECT_NEAR(sum / windows, 440.0, 1.5);
    // A steady note would give nearly the same answer in all windows; 6 Hz apart cannot come from
    // the 0.25 Hz search step.
    EXPECT_GT(highest - lowest, 6.0);
}

TEST(Voice, LowPassDarkensTheTone) {
    Voice open = MakeVoice(VoiceKind::SoftSaw);
    open.lowPassHz = 0.0f;
    Voice dark = open;
    dark.lowPassHz = 500.0f;
    std::vector<float> a, b;
    synth::RenderNote(open, 220.0, 1.0f, 10000, 1, a);
    synth::RenderNote(dark, 220.0, 1.0f, 10000, 1, b);
    const std::vector<float> sa = audio_test::Slice(a, 2000, 4096), sb = audio_test::Slice(b, 2000, 4096);
    // 1320 Hz is the sixth harmonic of 220 Hz and lies well above the 500 Hz cutoff. Dividing by
    // the fundamental cancels any change in overall level.
    const double openRatio = audio_test::ToneAmplitude(sa, 1320.0) / audio_test::ToneAmplitude(sa, 220.0);
    const double darkRatio = audio_test::ToneAmplitude(sb, 1320.0) / audio_test::ToneAmplitude(sb, 220.0);
    EXPECT_LT(darkRatio, openRatio * 0.5);
}

}  // namespace
