/*
 * Judges the oscillator by its samples alone: a clip is built with one Next() call per sample,
 * then measured for peak, mean, strongest frequency or the strength of one tone. Play builds the
 * clips at a fixed pitch, while the tests that pass a ratio to Next() drive their own oscillator.
 * Samples count as 44100 a second, so a clip of 22050 lasts half a second.
 */
#include "content/audio/wavetable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "content/audio/clip_measures.h"

namespace {

using synth::TableOscillator;
using synth::Waveform;

std::vector<float> Play(Waveform shape, double hz, size_t count) {
    TableOscillator osc(shape, hz);
    std::vector<float> out(count);
    for (float& s : out) s = osc.Next();
    return out;
}

TEST(TableOscillator, EveryShapeSwingsToFullScaleAroundZero) {
    for (Waveform shape : {Waveform::Sine, Waveform::Triangle, Waveform::SoftSaw}) {
        // At 100 Hz a period is 441 samples, so the clip holds 100 whole periods and no cut-off
        // one pulls the mean away from zero.
        const std::vector<float> out = Play(shape, 100.0, 44100);
        EXPECT_NEAR(audio_test::Peak(out), 1.0f, 0.01f);
        EXPECT_NEAR(audio_test::Mean(out), 0.0, 1e-3);
    }
}

TEST(TableOscillator, PlaysTheAskedFrequency) {
    for (double hz : {55.0, 440.0, 1234.5, 3520.0}) {
        const std::vector<float> out = Play(Waveform::Sine, hz, 22050);
        // The bounds scale with the pitch: at 440 the search runs from 426.8 to 453.2 and the
        // result may be off by 0.44.
        EXPECT_NEAR(audio_test::StrongestFrequency(out, hz * 0.97, hz * 1.03, hz * 0.0005), hz, hz * 0.001) << hz;
    }
}

TEST(TableOscillator, SineIsPureToTheTablesPrecision) {
    const std::vector<float> out = Play(Waveform::Sine, 441.0, 44100);
    // A period is 100 samples here, and 97 shares no factor with 100, so the checked samples walk
    // through every phase of the sine.
    for (size_t i = 0; i < out.size(); i += 97) {
        EXPECT_NEAR(out[i], std::sin(2.0 * 3.14159265358979 * 441.0 * i / 44100.0), 1e-4) << i;
    }
}

TEST(TableOscillator, TriangleHasOnlyOddHarmonicsAndSoftSawHasEvenOnesToo) {
    const double f = 441.0;
    const std::vector<float> triangle = Play(Waveform::Triangle, f, 44100);
    const double t1 = audio_test::ToneAmplitude(triangle, f);
    EXPECT_LT(audio_test::ToneAmplitude(triangle, 2 * f), 1e-3 * t1);
    // A triangle's odd harmonics fall with the square of their number, so the third has a ninth of
    // the first's strength.
    EXPECT_NEAR(audio_test::ToneAmplitude(triangle, 3 * f) / t1, 1.0 / 9.0, 0.01);

    const std::vector<float> saw = Play(Waveform::SoftSaw, f, 44100);
    const double s1 = audio_test::ToneAmplitude(saw, f);
    EXPECT_GT(audio_test::ToneAmplitude(saw, 2 * f), 0.2 * s1);
    // Few harmonics: nothing above the sixth.
    EXPECT_LT(audio_test::ToneAmplitude(saw, 7 * f), 1e-3 * s1);
}

TEST(TableOscillator, NonsenseFrequenciesGiveBoundedFiniteOutput) {
    for (double hz : {-100.0, 0.0, 30000.0, 1e12, std::nan(""), std::numeric_limits<double>::infinity()}) {
        TableOscillator osc(Waveform::Triangle, hz);
        for (int i = 0; i < 1000; ++i) {
            const float s = osc.Next(i % 2 == 0 ? 1.0f : 1e9f);
            ASSERT_TRUE(std::isfinite(s)) << hz;
            ASSERT_LE(std::fabs(s), 1.0f + 1e-6f) << hz;
        }
    }
}

TEST(TableOscillator, RatioBendsThePitch) {
    TableOscillator osc(Waveform::Sine, 440.0);
    std::vector<float> out(22050);
    for (float& s : out) s = osc.Next(1.5f);
    EXPECT_NEAR(audio_test::StrongestFrequency(out, 640, 680, 0.25), 660.0, 1.0);
}

}  // namespace
