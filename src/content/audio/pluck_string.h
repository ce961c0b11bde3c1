#pragma once
// A plucked string (Karplus-Strong): a burst of smoothed noise circulates in a delay line
// one period long and loses its highs on every pass, as a real string does. An all-pass
// stage supplies the fraction of a sample the delay line cannot, so high notes stay in tune.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace synth {

struct PluckShape {
    float ringSeconds = 1.5f;  // time for the fundamental to fall by 60 dB
    float brightness = 0.5f;   // 0 dark and soft .. 1 bright and hard
};

class PluckString {
public:
    PluckString(double frequencyHz, const PluckShape& shape, uint32_t seed);
    // Adds the next count samples of the string, times gain, to out.
    void Add(float* out, size_t count, float gain = 1.0f);
    float Next() {
        float sample = 0.0f;
        Add(&sample, 1);
        return sample;
    }

private:
    std::vector<float> line_;
    size_t position_ = 0;
    float previous_ = 0.0f;    // last sample out of the line, for the averaging filter
    float allpassCoef_ = 0.0f;
    float allpassIn_ = 0.0f;   // the all-pass stage's memory
    float allpassOut_ = 0.0f;
    float loss_ = 0.999f;
};

}  // namespace synth
