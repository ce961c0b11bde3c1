#include "content/audio/reverb.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "content/audio/synth_constants.h"

namespace synth {
namespace {

// Each stage runs over the whole signal in one loop with its state in locals: stores
// into the delay lines cannot then force the state through memory on every sample.

// A comb with a low-pass in its loop: every pass round the room is a little darker.
// Adds its output for in to out.
void AddDampedComb(const std::vector<float>& in, int length, float feedback, float damping, std::vector<float>& out) {
    std::vector<float> line(static_cast<size_t>(std::max(1, length)), 0.0f);
    float* delay = line.data();
    const size_t size = line.size();
    size_t position = 0;
    float filtered = 0.0f;
    for (size_t i = 0; i < in.size(); ++i) {
        const float delayed = delay[position];
        filtered = delayed + damping * (filtered - delayed);
        delay[position] = in[i] + filtered * feedback;
        position = position + 1 == size ? 0 : position + 1;
        out[i] += delayed;
    }
}

// An all-pass that smears echoes into a wash without colouring the sound; in place.
void Diffuse(std::vector<float>& signal, int length) {
    constexpr float kGain = 0.5f;
    std::vector<float> line(static_cast<size_t>(std::max(1, length)), 0.0f);
    float* delay = line.data();
    const size_t size = line.size();
    size_t position = 0;
    for (float& x : signal) {
        const float delayed = delay[position];
        delay[position] = x + kGain * delayed;
        x = delayed - kGain * x;
        position = position + 1 == size ? 0 : position + 1;
    }
}

// Mutually prime lengths (in samples at 22.05 kHz) so the echoes never line up.
constexpr std::array<int, 4> kCombs = {577, 619, 661, 713};
constexpr std::array<int, 2> kLeftDiffusers = {283, 211};
constexpr std::array<int, 2> kRightDiffusers = {293, 227};

}  // namespace

void ApplyReverb(std::vector<float>& stereo, const ReverbSettings& settings, bool wrapTail) {
    const size_t frames = stereo.size() / 2;
    const ReverbSettings usual;
    const float wet = std::clamp(Finite(settings.wet, 0.0f), 0.0f, 1.0f);
    if (frames == 0 || !(wet > 0.0f)) return;
    const float scale = std::clamp(Finite(settings.roomScale, usual.roomScale), 0.5f, 1.5f);
    const float feedback = std::clamp(Finite(settings.feedback, usual.feedback), 0.0f, 0.95f);
    const float damping = std::clamp(Finite(settings.damping, usual.damping), 0.0f, 1.0f);
    auto scaled = [scale](int length) { return static_cast<int>(std::lround(length * scale)); };

    // The room runs at half the sample rate on the mono sum: its tail is dark anyway,
    // and that costs a quarter. The combs are shared; each side gets its own diffusers,
    // which is what sets the two sides apart.
    const size_t tail = wrapTail ? static_cast<size_t>(kReverbTailSeconds * kSampleRate) : 0;
    const size_t total = frames + tail;
    const size_t half = (total + 1) / 2;
    std::vector<float> input(half, 0.0f);
    for (size_t frame = 0; frame < frames; ++frame) {
        input[frame / 2] += 0.25f * (stereo[2 * frame] + stereo[2 * frame + 1]);
    }
    std::vector<float> room(half, 0.0f);
    for (int length : kCombs) AddDampedComb(input, scaled(length), feedback, damping, room);
    std::vector<float> left = room;
    std::vector<float> right = std::move(room);
    for (int length : kLeftDiffusers) Diffuse(left, scaled(length));
    for (int length : kRightDiffusers) Diffuse(right, scaled(length));

    // The four combs add up; this keeps the room's level near the dry signal's.
    const float gain = wet * 0.12f;
    const size_t period = 2 * frames;
    float lastLeft = 0.0f, lastRight = 0.0f;
    size_t at = 0;  // where frame 2k lands, folded round for a loop
    for (size_t k = 0; k < half; ++k) {
        // Back to the full rate: halfway between the last output and this one, then this one.
        const float l = gain * left[k], r = gain * right[k];
        stereo[at] += 0.5f * (lastLeft + l);
        stereo[at + 1] += 0.5f * (lastRight + r);
        at += 2;
        if (at == period) at = 0;
        if (2 * k + 1 < total) {
            stereo[at] += l;
            stereo[at + 1] += r;
            at += 2;
            if (at == period) at = 0;
        }
        lastLeft = l;
        lastRight = r;
    }
}

}  // namespace synth
