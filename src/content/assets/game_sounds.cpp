#include "content/assets/game_sounds.h"

#include <memory>

#include "content/assets/game_assets.h"
#include "content/assets/sound_store.h"
#include "content/audio/game_audio.h"
#include "platform/memory_release.h"

namespace content {

namespace {

SoundStore& Sounds(Engine& engine) { return *AssetsOf(engine).sounds; }

// The names the clips go by in logs and in the audio recorder.
void Name(GameSounds& s) {
    s.draw.name = "Draw";
    s.press.name = "Press";
    s.sparkle.name = "Celebration";
    s.start.name = "StartMusic";
    s.background[0].name = "Background_I";
    s.background[1].name = "Background_II";
    s.background[2].name = "Background_III";
    s.win.name = "WinMusic";
    s.lose.name = "LoseMusic";
}

void Keep(SoundClip& into, SoundClip&& from) {
    const std::string name = into.name;
    into = std::move(from);
    into.name = name;
}

}  // namespace

void StartSoundSynthesis(Engine& engine, bool silent) {
    SoundStore& s = Sounds(engine);
    Name(s.sounds);
    if (silent || s.synthesised || s.result) return;
    s.result = std::make_unique<GameAudioClips>();
    GameAudioClips* out = s.result.get();
    s.worker.Start([out] { *out = SynthGameAudio(); });
}

const GameSounds& FinishSounds(Engine& engine) {
    SoundStore& s = Sounds(engine);
    Name(s.sounds);
    if (s.result) {
        s.worker.Wait();
        GameAudioClips& c = *s.result;
        // The clip objects stay where they are: a sound manager may already point at them.
        Keep(s.sounds.draw, std::move(c.draw));
        Keep(s.sounds.press, std::move(c.press));
        Keep(s.sounds.sparkle, std::move(c.sparkle));
        Keep(s.sounds.start, std::move(c.start));
        for (int i = 0; i < 3; ++i) Keep(s.sounds.background[i], std::move(c.backgrounds[static_cast<size_t>(i)]));
        Keep(s.sounds.win, std::move(c.win));
        Keep(s.sounds.lose, std::move(c.lose));
        s.result.reset();
        s.synthesised = true;
        ReleaseFreedMemory();  // the synthesiser's working buffers, on the worker's arena
    }
    return s.sounds;
}

bool SoundsSynthesised(Engine& engine) { return Sounds(engine).synthesised; }

}  // namespace content
