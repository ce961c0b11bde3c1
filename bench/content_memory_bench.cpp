// What the pictures and sounds of a game ready to deal hold, at a few screen sizes: the
// pixels of every texture in the registry and the samples of every clip. The program
// keeps one copy of each (the art's cache for new engines is off, as in the game).
// The whole process, window and mixer included, is measured by `quorvane --measure idle`.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "backends/headless/headless_backend.h"
#include "content/assets/game_art.h"
#include "content/assets/game_sounds.h"
#include "content/game_content.h"
#include "core/contains.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/render/texture.h"
#include "platform/scene_node.h"
#include "play/game_manager.h"

namespace {

constexpr double kMegabyte = 1024.0 * 1024.0;

double TextureBytes(const TextureRegistry& textures) {
    double bytes = 0;
    for (uint32_t id = 1; id <= textures.Count(); ++id)
        if (const Texture* t = textures.Find(id)) bytes += static_cast<double>(t->image.pixels.size());
    return bytes;
}

double ClipBytes(const SoundClip& clip) {
    return static_cast<double>(clip.samples.size() * sizeof(clip.samples[0]));
}

double SoundBytes(const content::GameSounds& s) {
    double bytes = ClipBytes(s.draw) + ClipBytes(s.press) + ClipBytes(s.start) + ClipBytes(s.win) + ClipBytes(s.lose);
    for (const SoundClip& b : s.background) bytes += ClipBytes(b);
    return bytes;
}

void BM_ContentMemoryOfAGameReadyToDeal(benchmark::State& state) {
    Log::SetPrintLevel(LogLevel::Error);
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    double pictures = 0, sounds = 0;
    for (auto _ : state) {
        Contains::ResetRunState();
        Engine engine;
        HeadlessBackend backend(engine);
        backend.SetScreenSize(width, height);
        InstallGameContent(engine, {.seed = 1, .silent = false});
        StartGame(engine);
        const bool ready = backend.RunUntil(
            [] { return GameManager::Instance() && GameManager::Instance()->stateGame == Enums::StateGame::Waiting; },
            20);
        if (!ready) {
            state.SkipWithError("the game did not reach the choice of the mode");
            return;
        }
        pictures = TextureBytes(engine.Textures());
        sounds = SoundBytes(content::FinishSounds(engine));
    }
    state.counters["pictures_MB"] = pictures / kMegabyte;
    state.counters["sounds_MB"] = sounds / kMegabyte;
}
BENCHMARK(BM_ContentMemoryOfAGameReadyToDeal)
    ->Args({1280, 800})
    ->Args({800, 1280})
    ->Args({1920, 1080})
    ->Args({2560, 1440})
    ->Args({390, 844})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
