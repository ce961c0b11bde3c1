/*
 * Checks the helpers that set levels, all of which change a buffer in place. SoftLimit must bend
 * loud samples under a ceiling and leave quiet ones alone, the two scalers must hit a target
 * level, and FadeOutEnd must bring the last frames to zero.
 */
#include "content/audio/limiter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "content/audio/clip_measures.h"

namespace {

TEST(SoftLimit, QuietSamplesPassUntouched) {
    // Includes the knee itself, 0.8, on both sides; the comparison below is exact.
    std::vector<float> s = {0.0f, 0.3f, -0.5f, 0.8f, -0.8f};
    const std::vector<float> before = s;
    synth::SoftLimit(s);
    EXPECT_EQ(s, before);
}

TEST(SoftLimit, NothingReachesTheCeilingWhateverComesIn) {
    const float inf = std::numeric_limits<float>::infinity();
    std::vector<float> s = {0.85f, 0.98f, 1.0f, -1.0f, 2.0f, -7.5f, 1e6f, 3e38f, inf, -inf};
    synth::SoftLimit(s);
    for (float v : s) {
        EXPECT_LT(std::fabs(v), synth::kLimiterCeiling);
        // The lower bound shows that loud input stays loud and is not folded back or muted.
        EXPECT_GT(std::fabs(v), 0.8f);
    }
}

TEST(SoftLimit, NaNBecomesSilence) {
    std::vector<float> s = {std::nanf(""), 0.5f};
    synth::SoftLimit(s);
    EXPECT_EQ(s[0], 0.0f);
    EXPECT_EQ(s[1], 0.5f);
}

TEST(SoftLimit, KeepsOrderAndSymmetry) {
    std::vector<float> ramp;
    // Runs from -2 to 2 and is symmetric about its middle, so entries equally far from the two
    // ends are opposites.
    for (int i = -400; i <= 400; ++i) ramp.push_back(i * 0.005f);
    std::vector<float> out = ramp;
    synth::SoftLimit(out);
    for (size_t i = 1; i < out.size(); ++i) ASSERT_GE(out[i], out[i - 1]) << ramp[i];
    for (size_t i = 0; i < out.size(); ++i) ASSERT_FLOAT_EQ(out[i], -out[out.size() - 1 - i]);
    // The bend starts smoothly: just above the knee the slope is still about one.
    std::vector<float> nearKnee = {0.8f, 0.81f};
    synth::SoftLimit(nearKnee);
    EXPECT_NEAR(nearKnee[1] - nearKnee[0], 0.01f, 0.001f);
}

TEST(Levels, ScaleToRmsAndPeakHitTheirTargets) {
    std::vector<float> s;
    for (int i = 0; i < 10000; ++i) s.push_back(static_cast<float>(std::sin(i * 0.01) * 0.3));
    synth::ScaleToRms(s, 0.1f);
    EXPECT_NEAR(audio_test::Rms(s), 0.1, 1e-4);
    synth::ScaleToPeak(s, 0.25f);
    EXPECT_NEAR(audio_test::Peak(s), 0.25f, 1e-6f);
}

TEST(Levels, SilenceStaysSilence) {
    // Silence has no level to scale from, and a gain of target over zero would fill the buffer
    // with NaN.
    std::vector<float> s(100, 0.0f);
    synth::ScaleToRms(s, 0.1f);
    synth::ScaleToPeak(s, 0.5f);
    EXPECT_EQ(s, std::vector<float>(100, 0.0f));
    std::vector<float> empty;
    synth::ScaleToRms(empty, 0.1f);
    EXPECT_TRUE(empty.empty());
}

TEST(Levels, FadeOutEndsAtZeroAndLeavesTheRest) {
    std::vector<float> s(2 * 1000, 0.5f);  // stereo
    synth::FadeOutEnd(s, 2, 100);
    // The fade length counts frames, so 100 of 1000 covers frames 900 to 999, and doubling a frame
    // number gives its left sample.
    EXPECT_EQ(s[2 * 899], 0.5f);
    EXPECT_LT(s[2 * 900], 0.5f);
    EXPECT_EQ(s[2 * 999], 0.0f);
    EXPECT_EQ(s[2 * 999 + 1], 0.0f);
    EXPECT_FLOAT_EQ(s[2 * 950], s[2 * 950 + 1]);
    // A fade longer than the buffer must still end at zero.
    std::vector<float> shortOne(3, 1.0f);
    synth::FadeOutEnd(shortOne, 1, 50);
    EXPECT_EQ(shortOne.back(), 0.0f);
    synth::FadeOutEnd(shortOne, 0, 50);  // no channels: nothing to do
}

}  // namespace
