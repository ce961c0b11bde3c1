/*
 * Renders the clips one after another into a single struct returned by value; moods count from 1
 * but the array from 0, hence the shift.
 */
#include "content/audio/game_audio.h"

#include "content/audio/music_clips.h"
#include "content/audio/sound_effects.h"

GameAudioClips SynthGameAudio() {
    GameAudioClips clips;
    clips.draw = SynthDrawSound();
    clips.press = SynthPressSound();
    clips.sparkle = SynthSparkleSound();
    clips.start = SynthStartMusic();
    for (int mood = 1; mood <= 3; ++mood) clips.backgrounds[static_cast<size_t>(mood - 1)] = SynthBackgroundMusic(mood);
    clips.win = SynthWinMusic();
    clips.lose = SynthLoseMusic();
    return clips;
}
