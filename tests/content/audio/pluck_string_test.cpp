/*
 * Renders single plucked strings and measures the result: pitch, decay, offset, brightness and
 * smoothness at the start. Most tests go through one helper that builds a string and fills a block
 * from its first sample. The sound depends on frequency, shape and seed alone, so two renders with
 * the same three can be compared exactly. The last test ties the sample-by-sample call to the
 * block call.
 */
#include "content/audio/pluck_string.h"

#include <gtest/gtest.h>

#include <cmath>

#include "content/audio/clip_measures.h"

namespace {

// The buffer starts at zero, so what Add leaves in it is the string alone. A new string is built
// per call, so no state carries over between renders.
std::vector<float> Pluck(double hz, synth::PluckShape shape, uint32_t seed, size_t count) {
    synth::PluckString string(hz, shape, seed);
    std::vector<float> out(count, 0.0f);
    string.Add(out.data(), out.size());
    return out;
}

class PluckPitch : public ::testing::TestWithParam<double> {};

// The all-pass supplies the fraction of a sample the delay line cannot; without it
// high notes would be several percent sharp.
TEST_P(PluckPitch, RingsAtTheAskedFrequency) {
    const double hz = GetParam();
    const std::vector<float> out = Pluck(hz, {2.0f, 0.5f}, 7, 44100);
    // Skips the first 50 ms, where the pluck itself is loudest, and measures the next half second.
    const std::vector<float> body = audio_test::Slice(out, 2205, 22050);
    // The search covers 5% to either side, less than a semitone, and the answer must lie within
    // 0.3%, about 5 cents. For 440 Hz that is 418 to 462 Hz, and 1.32 Hz off at most.
    EXPECT_NEAR(audio_test::StrongestFrequency(body, hz * 0.95, hz * 1.05, hz * 0.0005), hz, hz * 0.003);
}

INSTANTIATE_TEST_SUITE_P(Notes, PluckPitch, ::testing::Values(82.41, 220.0, 440.0, 1046.5, 1760.0, 2637.0));

TEST(PluckString, FadesAwayAndLongerRingLastsLonger) {
    const std::vector<float> shortRing = Pluck(330.0, {0.5f, 0.5f}, 3, 88200);
    const std::vector<float> longRing = Pluck(330.0, {3.0f, 0.5f}, 3, 88200);
    const double start = audio_test::Rms(audio_test::Slice(shortRing, 0, 4410));
    // Sample 84000 is 1.9 s in, nearly four times the short ring but well inside the long one.
    const double endShort = audio_test::Rms(audio_test::Slice(shortRing, 84000, 4200));
    const double endLong = audio_test::Rms(audio_test::Slice(longRing, 84000, 4200));
    EXPECT_LT(endShort, start * 1e-3);  // 0.5 s ring: long gone after 2 s
    EXPECT_GT(endLong, endShort * 100.0);
    EXPECT_LT(endLong, audio_test::Rms(audio_test::Slice(longRing, 0, 4410)));
}

TEST(PluckString, CarriesNoOffsetAndStaysInRange) {
    const std::vector<float> out = Pluck(196.0, {2.0f, 1.0f}, 11, 44100);
    EXPECT_NEAR(audio_test::Mean(out), 0.0, 1e-3);
    EXPECT_LE(audio_test::Peak(out), 1.0f);
    EXPECT_GT(audio_test::Peak(out), 0.5f);
}

TEST(PluckString, SameSeedSameSoundOtherSeedOtherSound) {
    // The seed is the one difference between the last two renders, so it must reach the sound
    // itself.
    const std::vector<float> a = Pluck(262.0, {}, 5, 4410);
    EXPECT_EQ(a, Pluck(262.0, {}, 5, 4410));
    EXPECT_NE(a, Pluck(262.0, {}, 6, 4410));
}

TEST(PluckString, BrighterPluckHasStrongerHarmonics) {
    const double f = 220.0;
    const std::vector<float> dark = audio_test::Slice(Pluck(f, {2.0f, 0.0f}, 9, 8820), 441, 4410);
    const std::vector<float> bright = audio_test::Slice(Pluck(f, {2.0f, 1.0f}, 9, 8820), 441, 4410);
    // Weighs the fourth and fifth harmonics, 880 and 1100 Hz here, against the fundamental. Being
    // a ratio, it compares tone and not loudness, which may differ between the two shapes.
    auto upper = [f](const std::vector<float>& s) {
        return (audio_test::ToneAmplitude(s, 4 * f) + audio_test::ToneAmplitude(s, 5 * f)) /
               audio_test::ToneAmplitude(s, f);
    };
    EXPECT_GT(upper(bright), 2.0 * upper(dark));
}

// A soft low string is a smooth wave from its first sample: no step where the delay
// line joins round, nor when the filters' memories first fill.
TEST(PluckString, SoftLowStringStartsWithoutAStep) {
    for (double hz : {55.0, 69.3, 98.0}) {
        for (uint32_t seed : {1u, 2u, 3u}) {
            const std::vector<float> out = Pluck(hz, {3.0f, 0.2f}, seed, 8820);
            float worst = 0.0f;
            // The largest jump between neighbouring samples; a step in the wave shows up here
            // however short it is.
            for (size_t i = 1; i < out.size(); ++i) worst = std::max(worst, std::fabs(out[i] - out[i - 1]));
            EXPECT_LT(worst, 0.1f) << hz << " seed " << seed;  // 0.03 to 0.09 here; 0.2 to 0.5 with a step
        }
    }
}

TEST(PluckString, NonsenseFrequenciesStillGiveAFiniteString) {
    for (double hz : {0.0, -5.0, 1e7, std::nan("")}) {
        const std::vector<float> out = Pluck(hz, {1.0f, 0.5f}, 1, 2000);
        EXPECT_TRUE(audio_test::AllFinite(out)) << hz;
        EXPECT_LE(audio_test::Peak(out), 1.0f) << hz;
    }
}

TEST(PluckString, NextMatchesAddingABlock) {
    // Each call moves a string on, so the two ways of reading need a string each, started from the
    // same frequency and seed.
    synth::PluckString a(300.0, {}, 2), b(300.0, {}, 2);
    std::vector<float> block(500, 0.0f);
    a.Add(block.data(), block.size());
    for (float expected : block) ASSERT_FLOAT_EQ(b.Next(), expected);
}

}  // namespace
