#pragma once
// WebAudioDevice: the engine's sound sources played through the page's Web Audio context.
//
// Each source gets a gain node of its own; a Play starts a buffer source through it, a
// volume or mute change moves the gain (which is how the engine's fades are heard), and the
// loop flag follows the source. One-shots start a buffer source of their own and overlap.
// A clip becomes an audio buffer on its first play and stays one. Browsers refuse sound
// until the player touches the page, and the page suspends the context while it is
// hidden: both are handled in the page's script, which this device only calls.

#include <cstdint>
#include <map>

#include "platform/audio/audio.h"

class WebAudioDevice final : public AudioDevice {
public:
    // Null when the browser has no Web Audio (the caller falls back to a silent device).
    static bool Available();
    WebAudioDevice();
    ~WebAudioDevice() override;
    WebAudioDevice(const WebAudioDevice&) = delete;
    WebAudioDevice& operator=(const WebAudioDevice&) = delete;

    void SourceChanged(const SoundSource& source) override;
    void PlayOneShot(const SoundSource& source, const SoundClip& clip, float volumeScale) override;
    void SourceDestroyed(const SoundSource& source) override;
    bool IsAudible() const override { return true; }

private:
    struct SourceState {
        int id = 0;
        const SoundClip* clip = nullptr;
        bool playing = false;
        bool loop = false;
        float volume = 1;
        bool mute = false;
    };
    // The clip's buffer id in the page, made on first use and whenever its samples change.
    int ClipId(const SoundClip& clip);

    std::map<const SoundSource*, SourceState> sources_;
    struct ClipState {
        int id = 0;
        // The samples as they were handed over: refilled samples are handed over again.
        const int16_t* data = nullptr;
        size_t count = 0;
    };
    std::map<const SoundClip*, ClipState> clips_;
    int nextSource_ = 1;
    int nextClip_ = 1;
};
