#pragma once
// The game's clips. Synthesising them takes a few hundred milliseconds, so it runs on a
// thread started at install; the game scene waits for it when it is first built (the
// loading screen covers the wait). Silent runs get clips without samples. The clips live
// in the engine's assets (GameAssets), which outlive its scene; the sound manager holds
// plain pointers to them.

#include "platform/audio/audio.h"

class Engine;

namespace content {

struct GameSounds {
    SoundClip draw;
    SoundClip press;
    SoundClip sparkle;  // the win's confetti
    SoundClip start;
    SoundClip background[3];
    SoundClip win;
    SoundClip lose;
};

// Starts the synthesis unless silent, or unless the engine has its clips already.
void StartSoundSynthesis(Engine& engine, bool silent);
// Waits for the synthesis and returns the clips (empty ones when silent).
const GameSounds& FinishSounds(Engine& engine);
bool SoundsSynthesised(Engine& engine);

}  // namespace content
