// The clips the game plays: lengths, levels, loops, and that they are what they claim.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "content/audio/clip_measures.h"
#include "content/audio/game_audio.h"
#include "content/audio/music_clips.h"
#include "content/audio/sequencer.h"
#include "content/audio/sound_effects.h"
#include "content/audio/tunes.h"
#include "platform/audio/pcm.h"

namespace {

// Decides which checks a clip gets. Effects must be mono and the rest stereo; Music and Loop clips
// share a loudness target; Effect and Music clips must fade to silence, while a Loop must join its
// own beginning.
enum class Kind { Effect, Music, Loop };

// One row of the clip table. The label is also the cache key and the test name, so it must be
// unique and hold only characters that gtest accepts in a name.
struct ClipCase {
    const char* label;
    // Renders from scratch on each call; most tests go through Rendered instead.
    std::function<SoundClip()> make;
    std::function<std::vector<float>()> mix;  // the same sound in float, before it is stored
    Kind kind;
    double minSeconds;
    double maxSeconds;
};

// A row added here joins the parameterised suites that fit its kind. The two numbers are the
// shortest and longest allowed length in seconds, both inclusive.
const ClipCase kClips[] = {
    {"Draw", SynthDrawSound, MixDrawSound, Kind::Effect, 0.06, 0.12},
    {"Press", SynthPressSound, MixPressSound, Kind::Effect, 0.03, 0.06},
    {"Sparkle", SynthSparkleSound, MixSparkleSound, Kind::Effect, 0.8, 1.0},
    {"Start", SynthStartMusic, [] { return synth::MixTune(synth::StartTune()); }, Kind::Music, 4.0, 6.0},
    {"BackgroundOne", [] { return SynthBackgroundMusic(1); }, [] { return synth::MixTune(synth::BackgroundTune(1)); },
     Kind::Loop, 20.0, 40.0},
    {"BackgroundTwo", [] { return SynthBackgroundMusic(2); }, [] { return synth::MixTune(synth::BackgroundTune(2)); },
     Kind::Loop, 20.0, 40.0},
    {"BackgroundThree", [] { return SynthBackgroundMusic(3); },
     [] { return synth::MixTune(synth::BackgroundTune(3)); }, Kind::Loop, 20.0, 40.0},
    {"Win", SynthWinMusic, [] { return synth::MixTune(synth::WinTune()); }, Kind::Music, 3.0, 5.0},
    {"Lose", SynthLoseMusic, [] { return synth::MixTune(synth::LoseTune()); }, Kind::Music, 3.0, 4.0},
};

// Rendering takes a while; every test reads the same first rendering.
const SoundClip& Rendered(const ClipCase& c) {
    // Map entries do not move when others are added, so the references handed out stay valid while
    // later clips are rendered.
    static std::map<std::string, SoundClip> cache;
    auto it = cache.find(c.label);
    if (it == cache.end()) it = cache.emplace(c.label, c.make()).first;
    return it->second;
}

// Keeps the float mixes apart from the stored clips, under the same labels, so a test can hold one
// against the other.
const std::vector<float>& Mixed(const ClipCase& c) {
    static std::map<std::string, std::vector<float>> cache;
    auto it = cache.find(c.label);
    if (it == cache.end()) it = cache.emplace(c.label, c.mix()).first;
    return it->second;
}

const SoundClip& RenderedByLabel(const std::string& label) {
    for (const ClipCase& c : kClips) {
        if (label == c.label) return Rendered(c);
    }
    // A label missing from the table gives an empty clip; it is static so that the returned
    // reference outlives the call.
    static const SoundClip none;
    return none;
}

class EveryClip : public ::testing::TestWithParam<ClipCase> {};

TEST_P(EveryClip, HasAFormatTheDeviceTakes) {
    const SoundClip& clip = Rendered(GetParam());
    EXPECT_EQ(clip.sampleRate, 44100);
    EXPECT_EQ(clip.channels, GetParam().kind == Kind::Effect ? 1 : 2);
    // Whole frames only, since a leftover sample would shift the sides at the end of the clip.
    EXPECT_EQ(clip.samples.size() % static_cast<size_t>(clip.channels), 0u);
    EXPECT_FALSE(clip.name.empty());
}

TEST_P(EveryClip, LastsAsLongAsItShould) {
    const double seconds = Rendered(GetParam()).Seconds();
    EXPECT_GE(seconds, GetParam().minSeconds);
    EXPECT_LE(seconds, GetParam().maxSeconds);
}

TEST_P(EveryClip, IsAudibleFiniteAndNeverClips) {
    // A NaN would be stored as silence, so finiteness is checked before the quantisation.
    EXPECT_TRUE(audio_test::AllFinite(Mixed(GetParam())));
    const std::vector<float> samples = audio_test::Floats(Rendered(GetParam()));
    EXPECT_LE(audio_test::Peak(samples), 0.98f);
    // An RMS of 0.01 is -40 dB, a floor that an empty or nearly silent rendering fails.
    EXPECT_GT(audio_test::Rms(samples), 0.01);
    EXPECT_NEAR(audio_test::Mean(samples), 0.0, 0.005);  // no offset pushing the speaker
}

TEST_P(EveryClip, IsItsFloatMixUpToHalfAStep) {
    const std::vector<float>& mix = Mixed(GetParam());
    const std::vector<float> stored = audio_test::Floats(Rendered(GetParam()));
    // Must stop the test on a mismatch, because the loop below indexes both vectors by the length
    // of one.
    ASSERT_EQ(stored.size(), mix.size());
    float worst = 0.0f;
    for (size_t i = 0; i < mix.size(); ++i) worst = std::max(worst, std::fabs(stored[i] - mix[i]));
    // Rounding to the nearest PCM step moves a sample by at most half a step; the small extra term
    // allows for float error. A larger difference would mean the stored clip went through some
    // other change than quantisation.
    EXPECT_LE(worst, 0.5f / kPcmFullScale + 1e-7f);
}

TEST_P(EveryClip, RendersTheSameEveryTime) {
    // Calls make directly, past the cache, because Rendered would only hand back the same object
    // to compare with itself.
    const SoundClip again = GetParam().make();
    EXPECT_EQ(again.name, Rendered(GetParam()).name);
    EXPECT_TRUE(again.samples == Rendered(GetParam()).samples);
}

std::string LabelOf(const ::testing::TestParamInfo<ClipCase>& info) { return info.param.label; }

// Copies the matching rows for a suite. The copies keep their labels, so they still find the
// renderings made for other suites. The plain function pointer accepts lambdas as long as they
// capture nothing.
std::vector<ClipCase> ClipsWhere(bool (*keep)(Kind)) {
    std::vector<ClipCase> out;
    for (const ClipCase& c : kClips) {
        if (keep(c.kind)) out.push_back(c);
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(Table, EveryClip, ::testing::ValuesIn(kClips), LabelOf);

class EveryMusic : public ::testing::TestWithParam<ClipCase> {};

TEST_P(EveryMusic, SitsAroundMinusTwentyDecibels) {
    // -20 dB is an RMS of 0.1, so the tolerance of 2 dB admits roughly 0.079 to 0.126.
    const double db = 20.0 * std::log10(audio_test::Rms(audio_test::Floats(Rendered(GetParam()))));
    EXPECT_NEAR(db, -20.0, 2.0);
}

INSTANTIATE_TEST_SUITE_P(Table, EveryMusic, ::testing::ValuesIn(ClipsWhere([](Kind k) { return k != Kind::Effect; })),
                         LabelOf);

class EveryOneShot : public ::testing::TestWithParam<ClipCase> {};

TEST_P(EveryOneShot, EndsInSilence) {
    const SoundClip& clip = Rendered(GetParam());
    // Each side is checked by itself, as the last sample of an interleaved clip belongs to the
    // final channel alone.
    for (int ch = 0; ch < clip.channels; ++ch) EXPECT_LT(std::fabs(audio_test::Channel(clip, ch).back()), 1e-3f) << ch;
}

INSTANTIATE_TEST_SUITE_P(Table, EveryOneShot, ::testing::ValuesIn(ClipsWhere([](Kind k) { return k != Kind::Loop; })),
                         LabelOf);

class EveryLoop : public ::testing::TestWithParam<ClipCase> {};

TEST_P(EveryLoop, WrapsRoundWithoutAClick) {
    const SoundClip& clip = Rendered(GetParam());
    for (int ch = 0; ch < clip.channels; ++ch) {
        // Round the loop, the step from the last sample to the first is like any other.
        const std::vector<float> side = audio_test::Channel(clip, ch);
        // The limit follows the material: a side whose neighbouring samples differ by 0.01 on
        // average may jump by just under 0.04 at the wrap.
        EXPECT_LT(audio_test::WrapStep(side), 4.0 * audio_test::MeanStep(side)) << ch;
    }
}

TEST_P(EveryLoop, HasNoDeadAirAtTheSeam) {
    // A loop whose tail was not carried round would start dry or end in silence, and the
    // repeat would breathe in and out.
    const std::vector<float> mono = audio_test::MonoMix(Rendered(GetParam()));
    const double overall = audio_test::Rms(mono);
    // Counted in mono samples at 44100 a second, which is why the clip is mixed down before
    // slicing.
    const size_t quarterSecond = 11025;
    // Measured against the loop's own level, so a quiet loop is not failed for being quiet; the
    // start and the end may each drop to about a third of it.
    EXPECT_GT(audio_test::Rms(audio_test::Slice(mono, 0, quarterSecond)), 0.3 * overall);
    EXPECT_GT(audio_test::Rms(audio_test::Slice(mono, mono.size() - quarterSecond, quarterSecond)), 0.3 * overall);
}

INSTANTIATE_TEST_SUITE_P(Table, EveryLoop, ::testing::ValuesIn(ClipsWhere([](Kind k) { return k == Kind::Loop; })),
                         LabelOf);

TEST(GameClips, EffectsAreShortAndQuietNextToTheMusic) {
    // The music plays at 0.7 of full volume and the sounds at 1.0.
    constexpr float kMusicVolume = 0.7f;
    // Sparkle is left out: at 0.8 seconds or more, twenty times its length would outlast the
    // start, win and lose tunes.
    for (const char* effect : {"Draw", "Press"}) {
        const SoundClip& fx = RenderedByLabel(effect);
        for (const ClipCase& c : kClips) {
            if (c.kind == Kind::Effect) continue;
            const SoundClip& music = Rendered(c);
            // A Draw of 0.12 seconds, the longest allowed, gives 2.4, still below the 3 seconds
            // that the shortest music must last.
            EXPECT_LT(fx.Seconds() * 20.0, music.Seconds()) << effect << " vs " << c.label;
            const std::vector<float> fxSamples = audio_test::Floats(fx), musicSamples = audio_test::Floats(music);
            // With music at an RMS near 0.1, the effect has to stay under about 0.07.
            EXPECT_LT(audio_test::Rms(fxSamples), kMusicVolume * audio_test::Rms(musicSamples))
                << effect << " vs " << c.label;
            EXPECT_LE(audio_test::Peak(fxSamples), kMusicVolume * audio_test::Peak(musicSamples))
                << effect << " vs " << c.label;
        }
    }
}

TEST(GameClips, TheThreeBackgroundsAreDistinct) {
    const char* labels[] = {"BackgroundOne", "BackgroundTwo", "BackgroundThree"};
    std::vector<std::vector<float>> monos;
    std::vector<std::vector<double>> notes, keys;
    for (const char* label : labels) {
        monos.push_back(audio_test::MonoMix(RenderedByLabel(label)));
        notes.push_back(audio_test::SemitoneProfile(monos.back()));
        keys.push_back(audio_test::PitchClassProfile(monos.back()));
    }
    for (int a = 0; a < 3; ++a) {
        // First, that the measures can tell: a loop against its own first half is alike.
        const std::vector<float> half = audio_test::Slice(monos[a], 0, monos[a].size() / 2);
        // Shows that a high score is within reach for related music, so the low limits below mean
        // a real difference and not a measure that scores everything low.
        EXPECT_GT(audio_test::CosineSimilarity(notes[a], audio_test::SemitoneProfile(half)), 0.8) << labels[a];
        EXPECT_GT(audio_test::CosineSimilarity(keys[a], audio_test::PitchClassProfile(half)), 0.9) << labels[a];
        for (int b = a + 1; b < 3; ++b) {
            // Both profiles hold no negative values, so the score runs from 0 for no shared notes
            // to 1 for the same balance of notes.
            EXPECT_LT(audio_test::CosineSimilarity(notes[a], notes[b]), 0.45) << labels[a] << " vs " << labels[b];
            EXPECT_LT(audio_test::CosineSimilarity(keys[a], keys[b]), 0.6) << labels[a] << " vs " << labels[b];
            // Compares the waveforms sample by sample from the start, over the shorter of the two
            // loops, with no search for a time shift. The absolute value also catches an inverted
            // copy.
            EXPECT_LT(std::fabs(audio_test::Correlation(monos[a], monos[b])), 0.05) << labels[a] << " vs " << labels[b];
        }
    }
}

TEST(GameClips, UnknownMoodGivesAnEmptyClip) {
    // The table uses moods 1 to 3, so 0 and 4 are the nearest values on either side.
    for (int mood : {0, 4, -1, 1000}) {
        const SoundClip clip = SynthBackgroundMusic(mood);
        EXPECT_TRUE(clip.samples.empty()) << mood;
        // An exact zero also rules out the NaN that dividing no samples by a zero rate would give.
        EXPECT_EQ(clip.Seconds(), 0.0f);
    }
}

TEST(GameClips, TheBundleHoldsEveryClipInItsPlace) {
    // Compares against the cached renderings, which works because rendering is repeatable. Two
    // clips swapped in the bundle would fail here.
    const GameAudioClips all = SynthGameAudio();
    EXPECT_TRUE(all.draw.samples == RenderedByLabel("Draw").samples);
    EXPECT_TRUE(all.press.samples == RenderedByLabel("Press").samples);
    EXPECT_TRUE(all.sparkle.samples == RenderedByLabel("Sparkle").samples);
    EXPECT_TRUE(all.start.samples == RenderedByLabel("Start").samples);
    // The array counts from 0 and the moods from 1, so slot 0 holds mood 1.
    EXPECT_TRUE(all.backgrounds[0].samples == RenderedByLabel("BackgroundOne").samples);
    EXPECT_TRUE(all.backgrounds[1].samples == RenderedByLabel("BackgroundTwo").samples);
    EXPECT_TRUE(all.backgrounds[2].samples == RenderedByLabel("BackgroundThree").samples);
    EXPECT_TRUE(all.win.samples == RenderedByLabel("Win").samples);
    EXPECT_TRUE(all.lose.samples == RenderedByLabel("Lose").samples);
}

}  // namespace
