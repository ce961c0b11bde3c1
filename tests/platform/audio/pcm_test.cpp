// Float to 16-bit PCM and back: where clamping, rounding and non-finite samples land.
#include "platform/audio/pcm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// One conversion: the label is printed when the check fails, and out is the exact sample expected
// for in.
struct PcmCase {
    const char* what;
    float in;
    int16_t out;
};

constexpr float kInf = std::numeric_limits<float>::infinity();
// The scale is 32767 in both directions, so full scale maps to plus or minus 32767 and one step is
// about 0.0000305.
constexpr float kStep = 1.0f / 32767.0f;

// Ties go away from zero: 0.5 times 32767 is 16383.5 and gives 16384. The float just under 1
// scales to about 32766.998 and still reaches 32767. Values beyond full scale are clamped,
// infinities included, while NaN has no nearest step and becomes 0.
const PcmCase kCases[] = {
    {"silence", 0.0f, 0},
    {"negative zero", -0.0f, 0},
    {"full scale", 1.0f, 32767},
    {"negative full scale", -1.0f, -32767},
    {"half, rounded away from zero", 0.5f, 16384},
    {"negative half", -0.5f, -16384},
    {"just under full scale", std::nextafter(1.0f, 0.0f), 32767},
    {"a little over a step rounds down", 1.4f * kStep, 1},
    {"most of two steps rounds up", 1.6f * kStep, 2},
    {"negatives round the same way", -1.6f * kStep, -2},
    {"far below a step is silence", 1e-9f, 0},
    {"too loud is clamped", 2.0f, 32767},
    {"too loud the other way", -3.0f, -32767},
    {"largest float", std::numeric_limits<float>::max(), 32767},
    {"infinity", kInf, 32767},
    {"negative infinity", -kInf, -32767},
    {"NaN is silence", std::numeric_limits<float>::quiet_NaN(), 0},
    {"negative NaN is silence", -std::numeric_limits<float>::quiet_NaN(), 0},
};

TEST(Pcm, FloatSamplesLandOnTheNearestStep) {
    for (const PcmCase& c : kCases) EXPECT_EQ(PcmFromFloat(c.in), c.out) << c.what;
}

TEST(Pcm, AWholeBufferConvertsSampleBySample) {
    std::vector<float> in;
    std::vector<int16_t> expected;
    for (const PcmCase& c : kCases) {
        in.push_back(c.in);
        expected.push_back(c.out);
    }
    EXPECT_EQ(PcmFromFloats(in), expected);
    EXPECT_TRUE(PcmFromFloats({}).empty());
}

TEST(Pcm, BackToFloatIsWithinHalfAStepOverTheWholeRange) {
    EXPECT_EQ(FloatFromPcm(0), 0.0f);
    EXPECT_EQ(FloatFromPcm(32767), 1.0f);
    EXPECT_EQ(FloatFromPcm(-32767), -1.0f);
    EXPECT_LT(FloatFromPcm(-32768), -1.0f);  // the one step PcmFromFloat never makes
    float worst = 0.0f;
    // Inputs lie 1/20000 apart, about 1.64 PCM steps, so they fall at many different distances
    // from the nearest step.
    for (int i = -20000; i <= 20000; ++i) {
        const float x = static_cast<float>(i) / 20000.0f;
        worst = std::max(worst, std::fabs(FloatFromPcm(PcmFromFloat(x)) - x));
    }
    // Rounding to the nearest step is off by at most half a step, about 0.0000153; the extra 1e-7
    // leaves room for float arithmetic.
    EXPECT_LE(worst, 0.5f * kStep + 1e-7f);
    const std::vector<int16_t> pcm = {-32768, -1, 0, 1, 32767};
    const std::vector<float> back = FloatsFromPcm(pcm);
    ASSERT_EQ(back.size(), pcm.size());
    for (size_t i = 0; i < pcm.size(); ++i) EXPECT_EQ(back[i], FloatFromPcm(pcm[i])) << i;
}

}  // namespace
