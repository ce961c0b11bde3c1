/*
 * Renders a score into stereo samples. MixTune sizes its buffer from TuneSeconds, renders each
 * playable note or chord into a mono scratch buffer, pans that into the mix, and then treats the
 * mix as a whole: reverb, level, fade, limiter. RenderTune wraps the result as a clip.
 */
#include "content/audio/sequencer.h"

#include <algorithm>
#include <cmath>

#include "content/audio/limiter.h"
#include "content/audio/pitch.h"
#include "content/audio/synth_constants.h"
#include "platform/audio/pcm.h"

namespace synth {
namespace {

// MixTune indexes the voices and converts beats to sample positions without further checks, so a
// note must pass here first.
bool Playable(const Tune& tune, const Note& note) {
    return note.voice >= 0 && note.voice < static_cast<int>(tune.voices.size()) && note.pitch >= 0 &&
           note.pitch <= 127 && std::isfinite(note.startBeat) && note.startBeat >= 0.0 &&
           std::isfinite(note.lengthBeats) && note.lengthBeats > 0.0;
}

// The match is exact, and MixTune compares only neighbours in the list: a chord whose notes are
// scattered, or differ in velocity, is rendered as separate notes.
bool StruckTogether(const Tune& tune, const Note& a, const Note& b) {
    return Playable(tune, b) && a.voice == b.voice && a.startBeat == b.startBeat && a.lengthBeats == b.lengthBeats &&
           a.velocity == b.velocity;
}

// Spreads a note's index and the tune's seed over all bits, so neighbouring notes get
// unrelated noise.
uint32_t NoteSeed(uint32_t tuneSeed, size_t index) {
    uint32_t x = tuneSeed * 0x9E3779B9u + static_cast<uint32_t>(index) * 0x85EBCA6Bu + 0x27D4EB2Fu;
    x ^= x >> 15;
    x *= 0x2C1B3C6Du;
    x ^= x >> 12;
    return x;
}

}  // namespace

double TuneSeconds(const Tune& tune) {
    // The negated comparisons refuse NaN as well as zero and below; infinity passes them and needs
    // the isfinite checks.
    if (!(tune.beatsPerMinute > 0.0) || !(tune.lengthBeats > 0.0) || !std::isfinite(tune.beatsPerMinute) ||
        !std::isfinite(tune.lengthBeats)) {
        return 0.0;
    }
    const double tail = tune.loop ? 0.0 : std::clamp(tune.tailSeconds, 0.0, kMaxTuneSeconds);
    // Four beats at 120 per minute last 2 s; a one-shot with a 1 s tail comes to 3 s.
    return tune.lengthBeats * 60.0 / tune.beatsPerMinute + tail;
}

std::vector<float> MixTune(const Tune& tune) {
    std::vector<float> mix;
    const double seconds = TuneSeconds(tune);
    if (seconds <= 0.0 || seconds > kMaxTuneSeconds) return mix;

    const double samplesPerBeat = 60.0 / tune.beatsPerMinute * kSampleRate;
    const size_t frames = static_cast<size_t>(std::lround(seconds * kSampleRate));
    if (frames == 0) return mix;
    mix.assign(2 * frames, 0.0f);

    std::vector<float> note;
    std::vector<double> chord;
    for (size_t i = 0; i < tune.notes.size();) {
        const Note& n = tune.notes[i];
        if (!Playable(tune, n)) {
            ++i;
            continue;
        }
        // Notes written together on one voice (a chord) are rendered together.
        const size_t seedIndex = i;
        chord.assign(1, MidiToFrequency(n.pitch));
        // The first ++i steps past n itself, so the outer loop advances even when a later continue
        // skips the note.
        for (++i; i < tune.notes.size() && StruckTogether(tune, n, tune.notes[i]); ++i) {
            chord.push_back(MidiToFrequency(tune.notes[i].pitch));
        }
        const Voice& voice = tune.voices[static_cast<size_t>(n.voice)];
        // In a 16-beat loop a note at beat 17.5 starts at beat 1.5.
        const double start = tune.loop ? std::fmod(n.startBeat, tune.lengthBeats) : n.startBeat;
        const size_t first = static_cast<size_t>(std::lround(start * samplesPerBeat));
        // Catches one-shot notes beyond the buffer, and a loop's start so near the end that it
        // rounds up to it.
        if (first >= frames) continue;
        // Capping the gate at the tune's length also keeps the conversion to int in range.
        const int gate = static_cast<int>(std::lround(std::min(n.lengthBeats * samplesPerBeat, seconds * kSampleRate)));
        // The seed follows the position of the chord's first note in the list, so inserting a note
        // earlier changes the seeds of those after it.
        RenderChord(voice, chord, n.velocity, gate, NoteSeed(tune.seed, seedIndex), note);
        // Constant-power pan.
        const float pan = std::isfinite(voice.pan) ? std::clamp(voice.pan, -1.0f, 1.0f) : 0.0f;
        // Pan -1..1 becomes an angle of 0..90 degrees. The centre gives both sides 0.707, and the
        // squares of the two gains add up to 1 at every position.
        const double angle = (pan + 1.0) * kPi * 0.25;
        const float left = static_cast<float>(std::cos(angle));
        const float right = static_cast<float>(std::sin(angle));
        // A loop wraps what rings past its end; a one-shot cuts it.
        const size_t count = tune.loop ? note.size() : std::min(note.size(), frames - first);
        size_t at = first;
        for (size_t k = 0; k < count;) {
            // Runs up to the end of the buffer, then wraps round to its start.
            const size_t run = std::min(count - k, frames - at);
            float* out = &mix[2 * at];
            const float* in = &note[k];
            for (size_t r = 0; r < run; ++r) {
                out[2 * r] += in[r] * left;
                out[2 * r + 1] += in[r] * right;
            }
            k += run;
            at = 0;
        }
    }

    // Reverb comes before scaling so that the RMS target covers its tail, and the limiter comes
    // last because scaling by RMS can push peaks past full scale.
    ApplyReverb(mix, tune.reverb, tune.loop);
    ScaleToRms(mix, tune.targetRms);
    // A loop gets no fade, which would leave a dip at its seam.
    if (!tune.loop) FadeOutEnd(mix, 2, static_cast<int>(0.15 * kSampleRate));
    SoftLimit(mix);
    return mix;
}

SoundClip RenderTune(const Tune& tune) {
    SoundClip clip;
    clip.name = tune.name;
    clip.sampleRate = kSampleRate;
    clip.channels = 2;
    clip.samples = PcmFromFloats(MixTune(tune));
    return clip;
}

std::vector<Note> MelodyNotes(const Tune& tune) {
    std::vector<Note> melody;
    for (const Note& n : tune.notes) {
        if (n.voice == tune.melodyVoice && Playable(tune, n)) melody.push_back(n);
    }
    // Playable has already dropped non-finite starts, which would break the ordering; the stable
    // sort keeps notes with equal starts in list order.
    std::stable_sort(melody.begin(), melody.end(),
                     [](const Note& a, const Note& b) { return a.startBeat < b.startBeat; });
    return melody;
}

}  // namespace synth
