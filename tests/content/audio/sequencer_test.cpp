/*
 * Builds small tunes by hand, renders them and checks timing, level and content. A tune is first
 * mixed to interleaved stereo floats, then stored as 16-bit samples in a clip; tests of exact
 * equality compare the float mix, and most others measure the clip. Loops and one-shots part at
 * the end of the tune: a loop folds what still rings over its start, while a one-shot gets extra
 * tail seconds instead. The helper tune is dry and has a single sine voice, so silence can be
 * tested as exactly zero. Tests that need a room, more voices or a set level change their own
 * copy.
 */
#include "content/audio/sequencer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "content/audio/clip_measures.h"
#include "platform/audio/pcm.h"

namespace {

using synth::Note;
using synth::Tune;

// A dry one-voice tune at 120 bpm: a beat is 22050 frames.
Tune DryTune(bool loop, double lengthBeats = 4.0) {
    Tune tune;
    tune.name = "test-tune";
    tune.beatsPerMinute = 120.0;
    tune.lengthBeats = lengthBeats;
    tune.loop = loop;
    tune.tailSeconds = 0.5;
    tune.reverb.wet = 0.0f;
    // The envelope's last value is a release of 0.1 s, so a note is silent that long after its
    // gate ends. The timing windows below rely on it.
    tune.voices = {synth::Voice{.kind = synth::VoiceKind::Sine, .envelope = {0.005f, 0.1f, 0.8f, 0.1f}, .gain = 0.5f}};
    return tune;
}

// Level of a mono signal between two times in seconds, turned into frames at 44100 a second. The
// end must not lie before the start, or the unsigned length would wrap.
double RmsBetween(const std::vector<float>& mono, double fromSeconds, double toSeconds) {
    const size_t first = static_cast<size_t>(fromSeconds * 44100);
    return audio_test::Rms(audio_test::Slice(mono, first, static_cast<size_t>(toSeconds * 44100) - first));
}

TEST(Sequencer, ClipIsStereoAndAsLongAsTheTune) {
    const SoundClip loop = synth::RenderTune(DryTune(true));
    EXPECT_EQ(loop.name, "test-tune");
    EXPECT_EQ(loop.channels, 2);
    EXPECT_EQ(loop.sampleRate, 44100);
    // Four beats at 22050 frames are 88200 frames, and a frame holds two samples. The loop gets no
    // tail, since a longer clip would leave a gap at each repeat.
    EXPECT_EQ(loop.samples.size(), 2u * 88200u);
    const SoundClip once = synth::RenderTune(DryTune(false));
    EXPECT_EQ(once.samples.size(), 2u * (88200u + 22050u));  // plus the half-second tail
}

TEST(Sequencer, ClipHoldsTheMixAsSixteenBitSamples) {
    Tune tune = DryTune(true);
    // The second note starts a beat in, while the first is still held, so the comparison covers
    // overlapping notes too.
    tune.notes = {Note{0.0, 2.0, 57, 0, 0.8f}, Note{1.0, 2.0, 64, 0, 0.8f}};
    const std::vector<float> mix = synth::MixTune(tune);
    const SoundClip clip = synth::RenderTune(tune);
    ASSERT_EQ(clip.samples.size(), mix.size());
    // Nothing but the quantisation between them: at most half a step off.
    const std::vector<float> back = audio_test::Floats(clip);
    float worst = 0.0f;
    for (size_t i = 0; i < mix.size(); ++i) worst = std::max(worst, std::fabs(back[i] - mix[i]));
    // Rounding to the nearest step is off by half a step at most; the small extra allows for float
    // arithmetic.
    EXPECT_LE(worst, 0.5f / kPcmFullScale + 1e-7f);
    EXPECT_GT(audio_test::Rms(back), 0.05);
}

TEST(Sequencer, NotesSoundOnTheirBeats) {
    Tune tune = DryTune(false);
    tune.notes = {Note{2.0, 1.0, 69, 0, 1.0f}};
    const std::vector<float> mono = audio_test::MonoMix(synth::RenderTune(tune));
    // Beat 2 falls at 1.0 s. With no reverb nothing may sound before it, hence exact zero and not
    // a small bound.
    EXPECT_EQ(RmsBetween(mono, 0.0, 0.99), 0.0);
    EXPECT_GT(RmsBetween(mono, 1.01, 1.4), 0.05);
    EXPECT_LT(RmsBetween(mono, 1.7, 2.0), 1e-3);  // half a second held, a tenth to release
    // Frame 45000 is 1.02 s and the slice ends near 1.39 s, inside the held part of the note, so
    // attack and release do not blur the pitch.
    EXPECT_NEAR(audio_test::StrongestFrequency(audio_test::Slice(mono, 45000, 16384), 430, 450, 0.5), 440.0, 1.0);
}

TEST(Sequencer, LoopWrapsWhatRingsPastItsEnd) {
    Tune loop = DryTune(true);
    // Starts at 1.75 s, is held to 2.25 s and released by 2.35 s. In a 2 s loop the last 0.35 s
    // land at the start, and the clip is quiet again from there to 1.75 s.
    loop.notes = {Note{3.5, 1.0, 69, 0, 1.0f}};  // half a beat past the end
    const std::vector<float> wrapped = audio_test::MonoMix(synth::RenderTune(loop));
    EXPECT_GT(RmsBetween(wrapped, 0.0, 0.2), 0.05);
    EXPECT_EQ(RmsBetween(wrapped, 0.5, 1.7), 0.0);

    // The same note as a one-shot rings into the tail, so the start stays silent.
    Tune once = loop;
    once.loop = false;
    const std::vector<float> cut = audio_test::MonoMix(synth::RenderTune(once));
    EXPECT_EQ(RmsBetween(cut, 0.0, 0.2), 0.0);
}

TEST(Sequencer, LoopReverbRingsOnIntoTheStart) {
    Tune loop = DryTune(true);
    loop.reverb = synth::ReverbSettings{.wet = 0.5f, .feedback = 0.85f, .damping = 0.2f, .roomScale = 1.0f};
    loop.notes = {Note{2.5, 0.5, 69, 0, 1.0f}};  // dry from 1.25 s to 1.6 s of a 2 s loop
    const std::vector<float> mono = audio_test::MonoMix(synth::RenderTune(loop));
    // Only the room is heard round the seam, and it carries on across it.
    const double beforeSeam = RmsBetween(mono, 1.9, 2.0);
    const double afterSeam = RmsBetween(mono, 0.0, 0.1);
    EXPECT_GT(beforeSeam, 1e-4);
    // A factor of three either way leaves room for the natural decay and ripple of the echoes, yet
    // catches a tail that is dropped or doubled at the seam.
    EXPECT_GT(afterSeam, 0.3 * beforeSeam);
    EXPECT_LT(afterSeam, 3.0 * beforeSeam);

    Tune once = loop;
    once.loop = false;
    EXPECT_EQ(RmsBetween(audio_test::MonoMix(synth::RenderTune(once)), 0.0, 0.1), 0.0);
}

TEST(Sequencer, LoopNotesStartingPastTheEndComeRoundAgain) {
    Tune late = DryTune(true);
    late.notes = {Note{5.0, 0.5, 69, 0, 1.0f}};
    Tune early = DryTune(true);
    early.notes = {Note{1.0, 0.5, 69, 0, 1.0f}};
    // Beat 5 of a four-beat loop is beat 1 of the next pass. The mixes must match sample for
    // sample, so the start is folded back into the loop before rendering.
    EXPECT_EQ(synth::MixTune(late), synth::MixTune(early));
}

TEST(Sequencer, UnplayableNotesAreLeftOut) {
    Tune clean = DryTune(false);
    clean.notes = {Note{0.0, 1.0, 60, 0, 0.8f}};
    // Starts from the same good note, so any sound from the added ones shows up as a difference in
    // the mix.
    Tune messy = clean;
    // The dry tune has one voice, index 0, so both 1 and -1 are out of range.
    messy.notes.push_back(Note{1.0, 1.0, 64, 1, 0.8f});     // no such voice
    messy.notes.push_back(Note{1.0, 1.0, 64, -1, 0.8f});
    messy.notes.push_back(Note{1.0, 1.0, 128, 0, 0.8f});    // not MIDI
    messy.notes.push_back(Note{1.0, 0.0, 64, 0, 0.8f});     // no length
    messy.notes.push_back(Note{-1.0, 1.0, 64, 0, 0.8f});    // before the start
    messy.notes.push_back(Note{std::nan(""), 1.0, 64, 0, 0.8f});
    messy.notes.push_back(Note{1.0, std::numeric_limits<double>::infinity(), 64, 0, 0.8f});
    messy.notes.push_back(Note{50.0, 1.0, 64, 0, 0.8f});    // after a one-shot's end
    EXPECT_EQ(synth::MixTune(messy), synth::MixTune(clean));
}

TEST(Sequencer, TuneWithoutTempoOrLengthGivesAnEmptyClip) {
    for (double bpm : {0.0, -60.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
        Tune tune = DryTune(true);
        tune.beatsPerMinute = bpm;
        EXPECT_TRUE(synth::RenderTune(tune).samples.empty()) << bpm;
    }
    for (double beats : {0.0, -4.0, std::nan("")}) {
        Tune tune = DryTune(true);
        tune.lengthBeats = beats;
        EXPECT_TRUE(synth::RenderTune(tune).samples.empty()) << beats;
    }
    // A million beats at 120 bpm would last 500000 s, some 44 billion samples. The tune is refused
    // with an empty clip, which still carries its name.
    Tune endless = DryTune(true, 1e6);
    EXPECT_TRUE(synth::RenderTune(endless).samples.empty());
    EXPECT_EQ(synth::RenderTune(endless).name, "test-tune");
}

TEST(Sequencer, MixIsSetToTheTargetLevelAndNeverClips) {
    Tune tune = DryTune(true);
    tune.notes = {Note{0.0, 4.0, 57, 0, 0.8f}};
    // The level is measured over the whole mix, both sides together. The note is held for all four
    // beats, so there is no long silence to pull the average down.
    tune.targetRms = 0.1f;
    EXPECT_NEAR(audio_test::Rms(synth::MixTune(tune)), 0.1, 0.002);
    EXPECT_NEAR(audio_test::Rms(audio_test::Floats(synth::RenderTune(tune))), 0.1, 0.002);

    // Far too loud on purpose: the limiter must hold it.
    tune.targetRms = 0.9f;
    // Eight short notes, half a beat apart, on top of the held one give the limiter peaks to deal
    // with as well as a high target.
    for (int i = 0; i < 8; ++i) tune.notes.push_back(Note{0.5 * i, 0.25, 60 + i, 0, 1.0f});
    const std::vector<float> loud = synth::MixTune(tune);
    EXPECT_LT(audio_test::Peak(loud), 0.98f);
    EXPECT_TRUE(audio_test::AllFinite(loud));
    // Stored, it may round up by half a step, no more.
    EXPECT_LE(audio_test::Peak(audio_test::Floats(synth::RenderTune(tune))), 0.98f + 0.5f / kPcmFullScale);
}

TEST(Sequencer, NonsenseVoiceSettingsNeverReachTheSamples) {
    const float nan = std::nanf("");
    const float inf = std::numeric_limits<float>::infinity();
    Tune tune = DryTune(true);
    tune.reverb = synth::ReverbSettings{.wet = 0.3f, .feedback = nan, .damping = inf, .roomScale = nan};
    // Each voice carries at least one value that is NaN, infinite or absurdly large, spread over
    // envelope, gain, pan, filter, vibrato, ring and brightness, so that each kind meets some of
    // them.
    tune.voices = {
        synth::Voice{.kind = synth::VoiceKind::Triangle, .envelope = {nan, nan, nan, nan}, .gain = 0.5f, .pan = nan,
                     .lowPassHz = nan, .vibratoCents = nan},
        synth::Voice{.kind = synth::VoiceKind::Sine, .gain = 0.5f, .pan = inf, .lowPassHz = inf, .vibratoCents = inf},
        synth::Voice{.kind = synth::VoiceKind::Pluck, .gain = 0.5f, .pan = -inf, .ringSeconds = nan, .brightness = nan},
        synth::Voice{.kind = synth::VoiceKind::Bell, .gain = 0.5f, .vibratoCents = 1e30f, .ringSeconds = nan},
        synth::Voice{.kind = synth::VoiceKind::SoftSaw, .gain = nan},
    };
    // First a note per voice with a NaN velocity, then the same notes at a normal one. The second
    // set keeps the mix from being silent, which would pass the finite check without proving much.
    for (int v = 0; v < 5; ++v) tune.notes.push_back(Note{0.5 * v, 1.0, 60 + v, v, nan});
    for (int v = 0; v < 5; ++v) tune.notes.push_back(Note{0.5 * v, 1.0, 60 + v, v, 0.8f});
    const std::vector<float> mix = synth::MixTune(tune);
    ASSERT_FALSE(mix.empty());
    EXPECT_TRUE(audio_test::AllFinite(mix));
    EXPECT_LE(audio_test::Peak(mix), 0.98f);
    EXPECT_GT(audio_test::Rms(mix), 0.01);  // the sane parts still play
}

TEST(Sequencer, PanPlacesAVoice) {
    Tune tune = DryTune(false);
    // -1 is fully left, so channel 0 carries the voice and channel 1 stays practically silent.
    tune.voices[0].pan = -1.0f;
    tune.notes = {Note{0.0, 1.0, 60, 0, 0.8f}};
    const SoundClip clip = synth::RenderTune(tune);
    EXPECT_GT(audio_test::Rms(audio_test::Channel(clip, 0)), 0.05);
    EXPECT_LT(audio_test::Rms(audio_test::Channel(clip, 1)), 1e-6);
}

TEST(Sequencer, SeedChangesPlucksAndOnlyPlucks) {
    Tune tune = DryTune(false);
    tune.voices.push_back(synth::Voice{.kind = synth::VoiceKind::Pluck, .gain = 0.5f});
    tune.notes = {Note{0.0, 1.0, 60, 1, 0.8f}};
    Tune other = tune;
    other.seed = tune.seed + 1;
    EXPECT_NE(synth::MixTune(tune), synth::MixTune(other));
    // Voice 0 is the sine, which uses no random start. Moving the note there, with the seeds still
    // different, must make the two mixes equal.
    tune.notes[0].voice = 0;
    other.notes[0].voice = 0;
    EXPECT_EQ(synth::MixTune(tune), synth::MixTune(other));
}

TEST(Sequencer, MelodyNotesAreTheMelodyVoiceInTimeOrder) {
    Tune tune = DryTune(false);
    tune.voices.push_back(tune.voices[0]);
    tune.melodyVoice = 1;
    // Given out of order on purpose. The note of voice 0 is not melody and pitch 200 is not MIDI,
    // so 62 at beat 1 and 64 at beat 2 remain.
    tune.notes = {Note{2.0, 1.0, 64, 1, 0.8f}, Note{0.0, 1.0, 40, 0, 0.8f}, Note{1.0, 1.0, 62, 1, 0.8f},
                  Note{3.0, 1.0, 200, 1, 0.8f}};
    const std::vector<Note> melody = synth::MelodyNotes(tune);
    ASSERT_EQ(melody.size(), 2u);
    EXPECT_EQ(melody[0].pitch, 62);
    EXPECT_EQ(melody[1].pitch, 64);
}

}  // namespace
