#pragma once
// What the sounds keep per engine: the clips and the worker synthesising them.

#include <memory>
#include <memory>

#include "content/assets/game_sounds.h"
#include "content/audio/game_audio.h"
#include "platform/background_task.h"

namespace content {

struct SoundStore {
    GameSounds sounds;
    bool synthesised = false;
    std::unique_ptr<GameAudioClips> result;
    // On a thread where the build has them. Last: it goes (waiting for the thread) before
    // the clips it writes.
    BackgroundTask worker;
};

}  // namespace content
