/*
 * Feeds impulses and short tones through the reverb, which works in place on interleaved stereo
 * floats. The tests look at how the room decays, how its sides differ, and how a loop's tail is
 * folded over its start when the last argument is true. The rest covers input at the edges: no wet
 * signal, odd or empty buffers, and settings that are not numbers or far out of range.
 */
#include "content/audio/reverb.h"

#include <gtest/gtest.h>

#include <cmath>

#include "content/audio/clip_measures.h"

namespace {

using synth::ApplyReverb;
using synth::ReverbSettings;

// Shared by the tests that need an ordinary, clearly audible room; their thresholds were met with
// these values, so changing them means checking the thresholds again.
constexpr ReverbSettings kRoom{.wet = 0.3f, .feedback = 0.8f, .damping = 0.3f, .roomScale = 1.0f};

std::vector<float> Impulse(size_t frames) {
    std::vector<float> s(2 * frames, 0.0f);
    // Frame 0 is the first two floats, so both sides get the same click.
    s[0] = s[1] = 1.0f;
    return s;
}

TEST(Reverb, AnImpulseRingsOnThenDiesAway) {
    std::vector<float> s = Impulse(3 * 44100);
    ApplyReverb(s, kRoom, false);
    const std::vector<float> left = [&] {
        std::vector<float> l;
        for (size_t i = 0; i < s.size(); i += 2) l.push_back(s[i]);
        return l;
    }();
    const double early = audio_test::Rms(audio_test::Slice(left, 4410, 8820));    // 0.1 - 0.3 s
    const double late = audio_test::Rms(audio_test::Slice(left, 110250, 8820));   // 2.5 - 2.7 s
    EXPECT_GT(early, 1e-4);
    EXPECT_LT(late, early * 0.01);
    EXPECT_TRUE(audio_test::AllFinite(s));
}

TEST(Reverb, TheTwoSidesDiffer) {
    std::vector<float> s = Impulse(44100);
    ApplyReverb(s, kRoom, false);
    std::vector<float> left, right;
    // Starts at the second frame: the dry click in frame 0 is the same on both sides and would
    // swamp the comparison of the echoes.
    for (size_t i = 2; i < s.size(); i += 2) {
        left.push_back(s[i]);
        right.push_back(s[i + 1]);
    }
    EXPECT_LT(audio_test::Correlation(left, right), 0.5);
}

// A loop pass with its tail folded over the start must sound like any pass of the loop
// played over and over: the reverb of the last pass rings into the next.
TEST(Reverb, WrappedLoopMatchesTheSteadyStateOfRepeatedPlay) {
    const size_t period = 30000;  // frames
    std::vector<float> loop(2 * period, 0.0f);
    for (size_t f = 0; f < period; ++f) {
        // A tone that fades in a straight line to nothing at frame 20000. The 10000 silent frames
        // after it let the reverb be heard alone as it crosses the seam.
        const float v = f < 20000 ? static_cast<float>(std::sin(f * 0.05) * (1.0 - f / 20000.0)) : 0.0f;
        loop[2 * f] = v;
        loop[2 * f + 1] = 0.5f * v;
    }
    std::vector<float> repeated;
    for (int pass = 0; pass < 6; ++pass) repeated.insert(repeated.end(), loop.begin(), loop.end());
    ApplyReverb(repeated, kRoom, false);
    ApplyReverb(loop, kRoom, true);
    // Four passes of 30000 frames at two floats each put the fifth pass at index 240000. By then
    // 2.7 s of earlier passes ring into it, enough for the reverb to have settled.
    const size_t fifth = 4 * 2 * period;
    double worst = 0.0;
    for (size_t i = 0; i < loop.size(); ++i) worst = std::max(worst, std::fabs(double(loop[i]) - repeated[fifth + i]));
    EXPECT_LT(worst, 1e-4);
    // And the fold did something: the start differs from a pass with no tail before it.
    std::vector<float> single(loop.size());
    for (size_t f = 0; f < period; ++f) {
        single[2 * f] = f < 20000 ? static_cast<float>(std::sin(f * 0.05) * (1.0 - f / 20000.0)) : 0.0f;
        single[2 * f + 1] = 0.5f * single[2 * f];
    }
    ApplyReverb(single, kRoom, false);
    // Index 0 and index 200 are the left side of frames 0 and 100. The tone begins at sin(0) = 0,
    // so without a tail the first is silent.
    EXPECT_GT(std::fabs(single[0] - loop[0]) + std::fabs(single[200] - loop[200]), 1e-4);
}

TEST(Reverb, NoWetLeavesTheSignalAndOddBuffersAreSafe) {
    // Five floats are two whole frames and one left over, which must neither be read past nor
    // upset the result.
    std::vector<float> s = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f};
    const std::vector<float> before = s;
    ApplyReverb(s, ReverbSettings{.wet = 0.0f}, true);
    EXPECT_EQ(s, before);
    ApplyReverb(s, ReverbSettings{.wet = NAN}, true);
    EXPECT_EQ(s, before);
    ApplyReverb(s, kRoom, true);
    EXPECT_TRUE(audio_test::AllFinite(s));
    std::vector<float> empty;
    ApplyReverb(empty, kRoom, true);
    EXPECT_TRUE(empty.empty());
}

TEST(Reverb, SettingsThatAreNotNumbersFallBackToAnOrdinaryRoom) {
    std::vector<float> odd = Impulse(44100), usual = Impulse(44100);
    ApplyReverb(odd, ReverbSettings{.wet = 0.3f, .feedback = NAN, .damping = NAN, .roomScale = NAN}, false);
    ApplyReverb(usual, ReverbSettings{.wet = 0.3f}, false);
    // Exact equality also rules out NaN in the output, since NaN never equals itself.
    EXPECT_EQ(odd, usual);
}

TEST(Reverb, ExtremeSettingsAreHeldToAStableRoom) {
    std::vector<float> s = Impulse(5 * 44100);
    // A feedback of 1 or more would keep the echoes from dying, so it has to be brought down for
    // the last 50 ms of these 5 s to be quiet.
    ApplyReverb(s, ReverbSettings{.wet = 5.0f, .feedback = 3.0f, .damping = -1.0f, .roomScale = 100.0f}, false);
    EXPECT_TRUE(audio_test::AllFinite(s));
    EXPECT_LT(audio_test::Peak(audio_test::Slice(s, s.size() - 4410, 4410)), 0.1f);
}

}  // namespace
