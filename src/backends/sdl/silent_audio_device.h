#pragma once
// The audio device of a silent run (--mute, or no sound card): hears every request and
// keeps nothing, so a long session does not pile up records as the headless device would.

#include "platform/audio/audio.h"

class SilentAudioDevice final : public AudioDevice {
public:
    void SourceChanged(const SoundSource&) override {}
    void PlayOneShot(const SoundSource&, const SoundClip&, float) override {}
    void SourceDestroyed(const SoundSource&) override {}
};
