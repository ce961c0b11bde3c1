/*
 * Maps moods 1 to 3 to their play loops; any other number gets a looping tune of zero beats
 * without notes.
 */
#include "content/audio/background_tunes.h"
#include "content/audio/tunes.h"

namespace synth {

Tune BackgroundTune(int mood) {
    switch (mood) {
        case 1: return DriftTune();
        case 2: return LanternTune();
        case 3: return HarbourTune();
        default: break;
    }
    Tune none;
    none.name = "background-none";
    none.lengthBeats = 0.0;
    none.loop = true;
    return none;
}

}  // namespace synth
