#pragma once
// MixerAudioDevice: the engine's sound sources played through SDL2_mixer.
//
// Each source that plays gets a reserved mixer channel of its own on its first Play, so a
// looping music source and a one-shot source behave right without the device knowing
// which is which; its volume (zero while muted) follows every change, which is how the
// engine's fades reach the speaker. One-shots go to a pool of free channels and overlap;
// when all are busy the oldest one is cut. Clips are converted to the mixer's format once
// and kept by clip.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/audio/audio.h"

struct Mix_Chunk;

class MixerAudioDevice final : public AudioDevice {
public:
    static constexpr int kSourceChannels = 8;
    static constexpr int kOneShotChannels = 16;

    // Opens the sound card (44.1 kHz, 16-bit stereo). When it cannot, logs "No audio
    // device: the game runs silent" at warning level and returns a silent device.
    static std::unique_ptr<AudioDevice> Open();

    ~MixerAudioDevice() override;
    MixerAudioDevice(const MixerAudioDevice&) = delete;
    MixerAudioDevice& operator=(const MixerAudioDevice&) = delete;

    void SourceChanged(const SoundSource& source) override;
    void PlayOneShot(const SoundSource& source, const SoundClip& clip, float volumeScale) override;
    void SourceDestroyed(const SoundSource& source) override;
    bool IsAudible() const override { return true; }

    // The mixer channel a source plays on, -1 while it has none.
    int ChannelOf(const SoundSource& source) const;
    // Mixer volume 0..128 for a volume 0..1.
    static int MixerVolume(float volume);

private:
    MixerAudioDevice(int frequency, uint16_t format, int channels);

    struct SourceState {
        int channel = -1;
        const SoundClip* clip = nullptr;
        bool playing = false;
        bool loop = false;
        float volume = 1;
        bool mute = false;
    };
    struct Converted {
        size_t sampleCount = 0;  // of the clip when it was converted
        std::vector<uint8_t> bytes;
        Mix_Chunk* chunk = nullptr;
    };

    Mix_Chunk* ChunkFor(const SoundClip& clip);
    int FreeSourceChannel() const;
    void Start(SourceState& state, const SoundSource& source);

    int frequency_;
    uint16_t format_;
    int channels_;
    std::map<const SoundSource*, SourceState> sources_;
    std::map<const SoundClip*, Converted> chunks_;
    bool warnedNoChannel_ = false;
};
