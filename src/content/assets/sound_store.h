#pragma once
// What the sounds keep per engine: the clips and the worker synthesising them.

#include <memory>
#include <thread>

#include "content/assets/game_sounds.h"
#include "content/audio/game_audio.h"

namespace content {

struct SoundStore {
    GameSounds sounds;
    bool synthesised = false;
    std::thread worker;
    std::unique_ptr<GameAudioClips> result;
    ~SoundStore() {
        if (worker.joinable()) worker.join();
    }
};

}  // namespace content
