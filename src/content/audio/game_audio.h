#pragma once
// Every clip the game plays, synthesised in one go at start-up.

#include <array>

#include "platform/audio/audio.h"

struct GameAudioClips {
    SoundClip draw;
    SoundClip press;
    SoundClip sparkle;
    SoundClip start;
    std::array<SoundClip, 3> backgrounds;  // moods 1, 2 and 3
    SoundClip win;
    SoundClip lose;
};

GameAudioClips SynthGameAudio();
