#pragma once
// One-pole low-pass (6 dB per octave): cheap and gentle, enough to take the edge off
// noise and bright voices. The high-pass is what the low-pass leaves out.

#include <cstddef>

namespace synth {

class OnePoleLowPass {
public:
    explicit OnePoleLowPass(double cutoffHz);
    float Process(float x) {
        state_ = coef_ * x + keep_ * state_;
        return state_;
    }
    // Filters a block in place. Four outputs are computed at a time from the state
    // before them, so each step waits on one multiply-add, not four in a row.
    void Process(float* samples, size_t count);

private:
    float coef_;
    float keep_;  // 1 - coef_
    float state_ = 0.0f;
};

class OnePoleHighPass {
public:
    explicit OnePoleHighPass(double cutoffHz) : lowPass_(cutoffHz) {}
    float Process(float x) { return x - lowPass_.Process(x); }

private:
    OnePoleLowPass lowPass_;
};

}  // namespace synth
