#pragma once
// Audio: clips of samples, sources that play them, and the device behind the sources.
// The engine starts with a silent device; the desktop backend plays through SDL2_mixer;
// tests install an AudioRecorder, which keeps what it was asked, to check volumes, fades
// and one-shots.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene_component.h"

struct SoundClip {
    std::string name;
    int sampleRate = 44100;
    int channels = 1;
    std::vector<int16_t> samples;  // interleaved 16-bit PCM (platform/audio/pcm.h converts)
    float Seconds() const {
        return samples.empty() ? 0.0f : static_cast<float>(samples.size()) / (sampleRate * channels);
    }
};

class SoundSource;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // The source's clip, play state, loop, volume or mute changed.
    virtual void SourceChanged(const SoundSource& source) = 0;
    // One play of a clip on the source's channel group, over whatever it plays already.
    virtual void PlayOneShot(const SoundSource& source, const SoundClip& clip, float volumeScale) = 0;
    virtual void SourceDestroyed(const SoundSource& source) = 0;
    virtual bool IsAudible() const { return false; }
};

class SoundSource : public SceneComponent {
public:
    ~SoundSource() override;

    const SoundClip* clip = nullptr;
    bool loop = false;

    void SetClip(const SoundClip* c);
    void Play();  // from the start of the clip
    void Stop();
    void PlayOneShot(const SoundClip* c, float volumeScale = 1.0f);
    bool IsPlaying() const { return playing_; }

    float Volume() const { return volume_; }
    void SetVolume(float v);
    bool Mute() const { return mute_; }
    void SetMute(bool m);
    void SetLoop(bool l);

    void OnDestroy() override;

private:
    void Changed();
    float volume_ = 1.0f;
    bool mute_ = false;
    bool playing_ = false;
};

// The engine's own device (no sound card, --mute, or a run after the card closed): hears
// every request and keeps nothing, so a long session piles nothing up.
class SilentAudioDevice final : public AudioDevice {
public:
    void SourceChanged(const SoundSource&) override {}
    void PlayOneShot(const SoundSource&, const SoundClip&, float) override {}
    void SourceDestroyed(const SoundSource&) override {}
};

// Records every request and plays nothing; a test asks for it with Engine::SetAudio.
class AudioRecorder final : public AudioDevice {
public:
    struct Call {
        enum class Kind { Changed, OneShot, Destroyed } kind;
        uint32_t source;
        std::string clip;
        float volume;
        bool mute;
        bool playing;
        bool loop;
    };
    void SourceChanged(const SoundSource& source) override;
    void PlayOneShot(const SoundSource& source, const SoundClip& clip, float volumeScale) override;
    void SourceDestroyed(const SoundSource& source) override;

    std::vector<Call> calls;
    int OneShotCount(const std::string& clipName = {}) const;
};

class Engine;
// Makes a recorder the engine's audio device and returns it (it lives as long as it is the
// engine's device).
AudioRecorder& InstallAudioRecorder(Engine& engine);
