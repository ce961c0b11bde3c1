/*
 * Keeps one audio source for sounds and one for music, with maps from index to clip. The item
 * lists must be filled before Awake, which copies them into the maps once; playback reads only the
 * maps.
 */
#pragma once
// SoundSystems: the short sounds and the music, each change of music a 0.4-second fade.

#include <map>
#include <vector>

#include "core/enums.h"
#include "core/singleton.h"
#include "platform/audio/audio.h"
#include "platform/object.h"

struct SoundItems {
    Enums::SoundIndex soundIndex = Enums::SoundIndex::None;
    const SoundClip* sound = nullptr;
};

struct MusicItems {
    Enums::MusicIndex musicIndex = Enums::MusicIndex::None;
    const SoundClip* music = nullptr;
};

class SoundSystems : public Singleton<SoundSystems> {
public:
    static constexpr float MusicVolume = 0.7f;
    static constexpr float SoundVolume = 1.0f;

    Ref<SoundSource> SoundPlayer;
    Ref<SoundSource> MusicPlayer;
    std::vector<SoundItems> soundItems;
    std::vector<MusicItems> musicItems;
    // The maps hold plain pointers and own no clip, so the clips must outlive them.
    std::map<Enums::SoundIndex, const SoundClip*> soundLibrary;
    std::map<Enums::MusicIndex, const SoundClip*> musicLibrary;

    void Awake() override;
    void PlaySound(Enums::SoundIndex soundIndex);
    void PlayerMusic(Enums::MusicIndex musicIndex, bool IsLoop);
    void StopMusic();
    void DisableSound();
    void EnableSound();
    void DisableMusic();
    void EnableMusic();
};
