#pragma once
// ADSR envelopes: a linear attack, exponential decay to the sustain level, and an
// exponential release once the note's gate closes.

#include <cstddef>

namespace synth {

struct Adsr {
    float attackSeconds = 0.01f;
    float decaySeconds = 0.2f;   // time to fall most of the way (1/1000) to sustain
    float sustainLevel = 0.7f;   // 0..1
    float releaseSeconds = 0.3f; // time to fall to 1/1000 (-60 dB) after the gate
};

class AdsrEnvelope {
public:
    // gateSamples: how long the note is held before its release starts.
    AdsrEnvelope(const Adsr& shape, int gateSamples);
    // Multiplies the next count samples by the envelope.
    void Apply(float* samples, size_t count);
    float Next() {
        float one = 1.0f;
        Apply(&one, 1);
        return one;
    }
    bool Done() const { return stage_ == Stage::Done; }
    // Samples from note-on until the release has faded out.
    static int TotalSamples(const Adsr& shape, int gateSamples);

private:
    enum class Stage { Attack, Decay, Release, Done };
    Stage stage_ = Stage::Attack;
    float level_ = 0.0f;
    float attackStep_;
    float decayCoef_;
    float sustain_;
    float releaseCoef_;
    size_t attackDone_ = 0;
    size_t attackLeft_;
    size_t gateLeft_;
    size_t releaseLeft_;
};

}  // namespace synth
