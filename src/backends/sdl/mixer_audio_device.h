#pragma once
// MixerAudioDevice: the engine's sound sources played through SDL2_mixer.
//
// Each source that plays gets a reserved mixer channel of its own on its first Play, so a
// looping music source and a one-shot source behave right without the device knowing
// which is which; its volume (zero while muted) follows every change, which is how the
// engine's fades reach the speaker. One-shots go to a pool of free channels and overlap;
// when all are busy the oldest one is cut. Clips are converted to the mixer's format on
// first play. Short ones (cards, buttons) stay converted; a long one (music) gives its copy
// back once no channel plays it, so only the music playing is held twice.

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
    // Clips longer than this count as music: their converted copy is not kept idle.
    static constexpr float kLongClipSeconds = 1.0f;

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
    // True while the source's channel repeats its clip without end.
    bool PlaysLooping(const SoundSource& source) const;
    // Mixer volume 0..128 for a volume 0..1.
    static int MixerVolume(float volume);
    // Whether the clip's converted copy is held, and the bytes all the held copies take.
    bool HoldsConverted(const SoundClip& clip) const;
    size_t ConvertedBytes() const;

private:
    MixerAudioDevice(int frequency, uint16_t format, int channels);

    struct SourceState {
        int channel = -1;
        const SoundClip* clip = nullptr;
        bool playing = false;
        bool loop = false;
        float volume = 1;
        bool mute = false;
        bool startedLooping = false;  // what the channel was started with
        bool lastPass = false;        // the loop was turned off: it ends with this pass
        uint32_t startTicks = 0;
    };
    struct Converted {
        // The clip as it was converted: refilled samples move, resize or change format.
        const int16_t* data = nullptr;
        size_t sampleCount = 0;
        int sampleRate = 0;
        int channels = 0;
        bool longClip = false;
        std::vector<uint8_t> bytes;
        Mix_Chunk* chunk = nullptr;
        bool Matches(const SoundClip& clip) const;
    };
    using ConvertedMap = std::map<const SoundClip*, Converted>;

    Mix_Chunk* ChunkFor(const SoundClip& clip);
    bool Convert(const SoundClip& clip, Converted& out);
    // Stops every channel on the copy, then frees it.
    void Drop(ConvertedMap::iterator converted);
    bool ChunkPlaying(const Mix_Chunk* chunk) const;
    void ReleaseIdleLongClips();
    int FreeSourceChannel() const;
    void Start(SourceState& state, const SoundSource& source);
    void EndAfterThisPass(SourceState& state);

    int frequency_;
    uint16_t format_;
    int channels_;
    std::map<const SoundSource*, SourceState> sources_;
    ConvertedMap chunks_;
    bool warnedNoChannel_ = false;
};
