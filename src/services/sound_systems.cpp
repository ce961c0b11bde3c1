/*
 * Plays short sounds on one source and a single music track on another, finding clips in maps that
 * Awake fills from the item lists. Music changes, stops and mutes are volume fades whose
 * completion callback does the real work, so ending a fade with Complete or with Kill decides
 * whether that work still happens. The callbacks hold a Ref and check it, because the source may
 * be gone by the time a fade ends.
 */
#include "services/sound_systems.h"

#include "platform/engine.h"
#include "platform/scene_node.h"
#include "platform/tween.h"

namespace {
constexpr float kFadeSeconds = 0.4f;
constexpr float kSilence = 0.0f;

TweenSystem& Tweens() { return Engine::Get().Tweens(); }
}  // namespace

void SoundSystems::Awake() {
    Singleton<SoundSystems>::Awake();
    // A second copy of a kept manager is on its way out; it must not build players.
    if (Instance() != this) return;

    // A source assigned before Awake is kept; only a missing one is created.
    if (!MusicPlayer) {
        SoundSource* source = Node()->AddComponent<SoundSource>();
        source->SetLoop(false);
        MusicPlayer = source;
    }
    if (!SoundPlayer) {
        SoundSource* source = Node()->AddComponent<SoundSource>();
        source->SetLoop(false);
        SoundPlayer = source;
    }

    // The first pair of an index wins; later duplicates are ignored.
    for (const SoundItems& item : soundItems) soundLibrary.emplace(item.soundIndex, item.sound);
    for (const MusicItems& item : musicItems) musicLibrary.emplace(item.musicIndex, item.music);
}

void SoundSystems::PlaySound(Enums::SoundIndex soundIndex) {
    auto found = soundLibrary.find(soundIndex);
    // An index without an entry, or with a null clip, plays nothing.
    if (found == soundLibrary.end() || !found->second) return;
    SoundSource* player = SoundPlayer.Get();
    if (!player) return;
    player->PlayOneShot(found->second);
}

// Fades out, swaps the clip at silence and fades in again, 0.8 seconds in all. The clip is looked
// up only at silence; if the index has none, the old clip stays and its volume comes back.
void SoundSystems::PlayerMusic(Enums::MusicIndex musicIndex, bool IsLoop) {
    SoundSource* player = MusicPlayer.Get();
    if (!player) return;
    // A fade still under way ends now, and whatever it was to do is done.
    Tweens().Complete(player);
    Ref<SoundSource> playerRef = player;
    Tweens().FadeVolume(player, kSilence, kFadeSeconds).OnComplete([this, playerRef, musicIndex, IsLoop] {
        SoundSource* source = playerRef.Get();
        if (!source) return;
        auto found = musicLibrary.find(musicIndex);
        if (found != musicLibrary.end() && found->second) {
            source->SetClip(found->second);
            source->Play();
            source->SetLoop(IsLoop);
        }
        Tweens().FadeVolume(source, MusicVolume, kFadeSeconds);
    });
}

void SoundSystems::StopMusic() {
    SoundSource* player = MusicPlayer.Get();
    if (!player) return;
    Ref<SoundSource> playerRef = player;
    // Stopping waits for the end of the fade, so the music does not break off at full volume.
    Tweens().FadeVolume(player, kSilence, kFadeSeconds).OnComplete([playerRef] {
        if (SoundSource* source = playerRef.Get()) source->Stop();
    });
}

namespace {
void FadeOutAndMute(const Ref<SoundSource>& playerRef) {
    SoundSource* player = playerRef.Get();
    if (!player) return;
    // Kill with false drops the running fade together with its callback, unlike Complete in
    // PlayerMusic, which carries the callback out.
    Tweens().Kill(player, false);
    Tweens().FadeVolume(player, kSilence, kFadeSeconds).OnComplete([playerRef] {
        if (SoundSource* source = playerRef.Get()) source->SetMute(true);
    });
}

void UnmuteAndFadeIn(const Ref<SoundSource>& playerRef, float volume) {
    SoundSource* player = playerRef.Get();
    if (!player) return;
    // Unmuted before the fade starts, or the rise in volume would not be heard.
    player->SetMute(false);
    // Cancels a pending mute of a fade-out that has not finished.
    Tweens().Kill(player, false);
    Tweens().FadeVolume(player, volume, kFadeSeconds);
}
}  // namespace

void SoundSystems::DisableSound() { FadeOutAndMute(SoundPlayer); }
void SoundSystems::EnableSound() { UnmuteAndFadeIn(SoundPlayer, SoundVolume); }
void SoundSystems::DisableMusic() { FadeOutAndMute(MusicPlayer); }
void SoundSystems::EnableMusic() { UnmuteAndFadeIn(MusicPlayer, MusicVolume); }
