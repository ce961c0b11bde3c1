#pragma once
// A gentle stereo room: parallel damped comb filters into series all-passes, one bank
// per channel with slightly different lengths, so the tail spreads wide.
//
// ApplyReverb treats a looped track as a circle: the tail that rings past the end is
// laid over the beginning, exactly as it would sound when the loop plays again.

#include <vector>

namespace synth {

struct ReverbSettings {
    float wet = 0.2f;        // level of the room added to the dry signal
    float feedback = 0.78f;  // 0..0.95: longer tail when higher
    float damping = 0.3f;    // 0..1: how fast the tail loses its highs
    float roomScale = 1.0f;  // 0.5..1.5: scales the delay lengths
};

// stereo: interleaved left/right frames, processed in place.
// wrapTail: the buffer is one pass of a loop; fold the tail over its start.
// Otherwise the tail that would ring past the end of the buffer is cut.
void ApplyReverb(std::vector<float>& stereo, const ReverbSettings& settings, bool wrapTail);

// How long the tail is followed before it is folded back over a loop.
inline constexpr double kReverbTailSeconds = 3.0;

}  // namespace synth
