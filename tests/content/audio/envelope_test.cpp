/*
 * Checks the envelope's shape, its ending and its block processing. Trace runs a fresh envelope
 * one sample at a time into a vector, and the tests compare points on that curve, or the whole
 * curve with what Apply makes of blocks. Times are in seconds at 44100 samples each, while the
 * gate is a sample count after which the release begins.
 */
#include "content/audio/envelope.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using synth::Adsr;
using synth::AdsrEnvelope;

std::vector<float> Trace(const Adsr& shape, int gate, int extra = 100) {
    AdsrEnvelope env(shape, gate);
    std::vector<float> out(static_cast<size_t>(AdsrEnvelope::TotalSamples(shape, gate) + extra));
    for (float& v : out) v = env.Next();
    return out;
}

TEST(AdsrEnvelope, RisesDecaysHoldsAndReleases) {
    const Adsr shape{0.01f, 0.1f, 0.5f, 0.2f};  // 441, 4410, -, 8820 samples
    // Half a second, well past the 4851 samples of attack and decay, so the sustain level is
    // reached first.
    const int gate = 22050;
    const std::vector<float> env = Trace(shape, gate);
    EXPECT_NEAR(env[219], 0.5f, 0.01f);                  // halfway up the attack
    EXPECT_NEAR(env[440], 1.0f, 1e-3f);                  // the top
    // A thousandth of the drop from peak to sustain is still left when the decay ends.
    EXPECT_NEAR(env[441 + 4410], 0.5f + 0.5f * 0.001f, 1e-3f);
    EXPECT_NEAR(env[gate - 1], 0.5f, 1e-4f);             // sustained until the gate
    EXPECT_NEAR(env[gate + 8819], 0.5f * 0.001f, 1e-4f); // -60 dB at the end of the release
    EXPECT_EQ(env[gate + 8820], 0.0f);
    EXPECT_EQ(env.back(), 0.0f);
    for (size_t i = 1; i < 441; ++i) EXPECT_GT(env[i], env[i - 1]);
    for (size_t i = gate + 1; i < static_cast<size_t>(gate + 8820); ++i) ASSERT_LT(env[i], env[i - 1]);
}

TEST(AdsrEnvelope, ShortGateReleasesFromWhereTheAttackGot) {
    const Adsr shape{0.1f, 0.1f, 0.8f, 0.05f};
    const std::vector<float> env = Trace(shape, 441);  // a tenth of the attack
    EXPECT_NEAR(env[440], 0.1f, 0.005f);
    EXPECT_LT(env[441], env[440]);                     // no jump up to the peak
    // The release must start from the level reached, so neither the peak nor the 0.8 sustain may
    // show.
    for (float v : env) EXPECT_LE(v, 0.11f);
}

TEST(AdsrEnvelope, IsDoneOnlyAfterTheRelease) {
    const Adsr shape{0.001f, 0.01f, 0.5f, 0.01f};
    AdsrEnvelope env(shape, 100);
    const int total = AdsrEnvelope::TotalSamples(shape, 100);
    EXPECT_EQ(total, 100 + 441);
    for (int i = 0; i < total; ++i) {
        EXPECT_FALSE(env.Done()) << i;
        env.Next();
    }
    // Done must still be false before the last counted sample; this one further call has to turn
    // it true.
    env.Next();
    EXPECT_TRUE(env.Done());
}

TEST(AdsrEnvelope, ApplyingBlocksMatchesSampleBySample) {
    const Adsr shape{0.02f, 0.3f, 0.4f, 0.25f};
    const int gate = 20000;
    const std::vector<float> expected = Trace(shape, gate, 0);
    AdsrEnvelope env(shape, gate);
    // Ones come out as the gain itself, ready to compare with the trace.
    std::vector<float> blocks(expected.size(), 1.0f);
    // Uneven block sizes, so every stage change falls inside some block.
    size_t at = 0;
    // The sizes run 1, 4, 13, 40, 121, 364, 80 and so on.
    for (size_t n = 1; at < blocks.size(); n = n * 3 % 1013 + 1) {
        const size_t count = std::min(n, blocks.size() - at);
        env.Apply(blocks.data() + at, count);
        at += count;
    }
    for (size_t i = 0; i < expected.size(); ++i) ASSERT_NEAR(blocks[i], expected[i], 2e-5f) << i;
}

TEST(AdsrEnvelope, ZeroAndNonsenseTimesStillEnd) {
    for (const Adsr& shape : {Adsr{0.0f, 0.0f, 0.5f, 0.0f}, Adsr{-1.0f, -1.0f, 2.0f, -1.0f},
                              Adsr{NAN, NAN, NAN, NAN}, Adsr{1e9f, 1e9f, 0.5f, 0.001f}}) {
        AdsrEnvelope env(shape, 10);
        const int total = AdsrEnvelope::TotalSamples(shape, 10);
        // Bounds the length even for NaN or huge times, so the loop below stays short.
        ASSERT_LE(total, 10 + 60 * 44100);
        for (int i = 0; i < total + 1; ++i) {
            const float v = env.Next();
            ASSERT_TRUE(std::isfinite(v));
            ASSERT_GE(v, 0.0f);
            ASSERT_LE(v, 1.0f);
        }
        EXPECT_TRUE(env.Done());
    }
}

}  // namespace
