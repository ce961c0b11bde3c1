// Start-up cost of the synthesised audio: every clip the game plays, and each on its own.
#include <benchmark/benchmark.h>

#include "content/audio/game_audio.h"
#include "content/audio/music_clips.h"
#include "content/audio/sound_effects.h"

namespace {

void BM_SynthGameAudio(benchmark::State& state) {
    // Set afresh in each iteration, not summed over them, so the counter below describes one set
    // of clips however often the loop runs.
    size_t samples = 0;
    for (auto _ : state) {
        // Built and destroyed within the iteration, so the time includes releasing the clips as
        // well as making them.
        GameAudioClips clips = SynthGameAudio();
        samples = clips.draw.samples.size() + clips.press.samples.size() + clips.start.samples.size() +
                  clips.win.samples.size() + clips.lose.samples.size();
        for (const SoundClip& b : clips.backgrounds) samples += b.samples.size();
        benchmark::DoNotOptimize(clips);
    }
    // What the clips hold for the whole program, in the form they keep their samples in.
    const size_t bytes = samples * sizeof(decltype(SoundClip::samples)::value_type);
    // A plain counter, neither averaged nor turned into a rate: it shows the megabytes of the last
    // set made.
    state.counters["MB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_SynthGameAudio)->Unit(benchmark::kMillisecond);

// The time reported is the sum of both effects, since one iteration makes the two.
void BM_SynthEffects(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(SynthDrawSound());
        benchmark::DoNotOptimize(SynthPressSound());
    }
}
BENCHMARK(BM_SynthEffects)->Unit(benchmark::kMicrosecond);

void BM_SynthBackgroundMusic(benchmark::State& state) {
    const int mood = static_cast<int>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(SynthBackgroundMusic(mood));
}
// Both ends are included, so moods 1, 2 and 3 each get a result line of their own.
BENCHMARK(BM_SynthBackgroundMusic)->DenseRange(1, 3)->Unit(benchmark::kMillisecond);

void BM_SynthShortMusic(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(SynthStartMusic());
        benchmark::DoNotOptimize(SynthWinMusic());
        benchmark::DoNotOptimize(SynthLoseMusic());
    }
}
BENCHMARK(BM_SynthShortMusic)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
