/*
 * Checks the one-pole filters by feeding them sines, a jagged wave and a constant. A filter
 * carries its state from call to call, so each signal starts with a fresh one and is fed in order.
 */
#include "content/audio/one_pole_filter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "content/audio/clip_measures.h"

namespace {

std::vector<float> Sine(double hz, size_t count) {
    std::vector<float> out(count);
    // Amplitude 1 makes the measured tone after filtering equal to the filter's gain.
    for (size_t i = 0; i < count; ++i) out[i] = static_cast<float>(std::sin(2.0 * 3.14159265358979 * hz * i / 44100.0));
    return out;
}

TEST(OnePoleLowPass, PassesLowTonesAndCutsHighOnes) {
    std::vector<float> low = Sine(100.0, 44100);
    std::vector<float> high = Sine(10000.0, 44100);
    synth::OnePoleLowPass(1000.0).Process(low.data(), low.size());
    synth::OnePoleLowPass(1000.0).Process(high.data(), high.size());
    EXPECT_NEAR(audio_test::ToneAmplitude(low, 100.0), 1.0, 0.02);
    // One pole: about cutoff / frequency well above the cutoff.
    EXPECT_NEAR(audio_test::ToneAmplitude(high, 10000.0), 0.1, 0.04);
}

TEST(OnePoleLowPass, BlocksMatchSampleBySample) {
    std::vector<float> input(5000);
    // The kick on every seventh sample adds sharp jumps to the smooth wave.
    for (size_t i = 0; i < input.size(); ++i) input[i] = static_cast<float>(std::sin(i * 0.37) + (i % 7 == 0 ? 0.5 : 0.0));
    synth::OnePoleLowPass single(2500.0);
    std::vector<float> expected(input.size());
    for (size_t i = 0; i < input.size(); ++i) expected[i] = single.Process(input[i]);
    synth::OnePoleLowPass blocked(2500.0);
    std::vector<float> blocks = input;
    size_t at = 0;
    // The sizes run 1, 3, 5, 7, 9, 11, 2, 4 and so on; state lost at a block's edge would show as
    // a difference.
    for (size_t n = 1; at < blocks.size(); n = n % 11 + 2) {  // sizes that are and are not multiples of four
        const size_t count = std::min(n, blocks.size() - at);
        blocked.Process(blocks.data() + at, count);
        at += count;
    }
    for (size_t i = 0; i < input.size(); ++i) ASSERT_NEAR(blocks[i], expected[i], 1e-5f) << i;
}

TEST(OnePoleLowPass, CutoffAtNyquistOrNonsenseLeavesTheSignal) {
    for (double hz : {22050.0, 1e9, std::nan(""), std::numeric_limits<double>::infinity()}) {
        synth::OnePoleLowPass filter(hz);
        EXPECT_FLOAT_EQ(filter.Process(0.7f), 0.7f) << hz;
        // A filter still smoothing would pull this value towards the 0.7 before it.
        EXPECT_FLOAT_EQ(filter.Process(-0.3f), -0.3f) << hz;
    }
}

TEST(OnePoleHighPass, RemovesAnOffset) {
    synth::OnePoleHighPass filter(200.0);
    float last = 1.0f;
    // One second is over a thousand time constants at 200 Hz, ample for the offset to die away.
    for (int i = 0; i < 44100; ++i) last = filter.Process(0.5f);
    EXPECT_NEAR(last, 0.0f, 1e-4f);
}

}  // namespace
