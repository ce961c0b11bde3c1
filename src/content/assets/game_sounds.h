#pragma once
// The game's clips. Synthesising them takes a few hundred milliseconds, so it runs on a
// thread started at install; the game scene waits for it when it is first built (the
// loading screen covers the wait). Silent runs get clips without samples. The clips live
// for the whole program; the sound manager holds plain pointers to them.

#include "platform/audio/audio.h"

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

// Starts the synthesis unless silent, or unless it was done before in this program.
void StartSoundSynthesis(bool silent);
// Waits for the synthesis and returns the clips (empty ones when silent).
const GameSounds& FinishSounds();
bool SoundsSynthesised();

}  // namespace content
