#pragma once
// The instruments a tune can use, and the rendering of one note by one of them.

#include <cstdint>
#include <vector>

#include "content/audio/envelope.h"

namespace synth {

enum class VoiceKind {
    Sine,      // pure and round: bass, flute-like leads
    Triangle,  // a little reedier: pads, leads
    SoftSaw,   // few harmonics, filtered: warm pads and soft brass
    Pluck,     // a plucked string
    Bell,      // sine with fading octave and twelfth: a soft bell or celesta
};

struct Voice {
    VoiceKind kind = VoiceKind::Sine;
    Adsr envelope;
    float gain = 0.5f;
    float pan = 0.0f;            // -1 left .. 1 right
    float lowPassHz = 0.0f;      // 0: no filter
    float vibratoCents = 0.0f;   // depth of a slow pitch wobble, for held leads
    float ringSeconds = 1.5f;    // plucks and bells: natural decay time (60 dB)
    float brightness = 0.5f;     // plucks: the hardness of the attack
};

// Renders one note into out (mono, replaced), held for gateSamples and then released.
// Velocity 0..1 scales the level (and a pluck's brightness).
void RenderNote(const Voice& voice, double frequencyHz, float velocity, int gateSamples, uint32_t seed,
                std::vector<float>& out);

// Notes struck together on one voice share one envelope and one filter, so a chord
// costs little more than its oscillators. Each pluck gets seed + its index.
void RenderChord(const Voice& voice, const std::vector<double>& frequenciesHz, float velocity, int gateSamples,
                 uint32_t seed, std::vector<float>& out);

}  // namespace synth
