#include "backends/sdl/mixer_audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "backends/sdl/silent_audio_device.h"
#include "platform/log.h"

namespace {
constexpr int kOneShotGroup = 1;

std::unique_ptr<AudioDevice> Silent(const char* reason) {
    Log::Warning(std::string("No audio device: the game runs silent (") + reason + ")");
    return std::make_unique<SilentAudioDevice>();
}
}  // namespace

std::unique_ptr<AudioDevice> MixerAudioDevice::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return Silent(SDL_GetError());
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        auto device = Silent(Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return device;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0) {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return Silent(Mix_GetError());
    }
    return std::unique_ptr<AudioDevice>(new MixerAudioDevice(frequency, format, channels));
}

MixerAudioDevice::MixerAudioDevice(int frequency, uint16_t format, int channels)
    : frequency_(frequency), format_(format), channels_(channels) {
    const int total = kSourceChannels + kOneShotChannels;
    Mix_AllocateChannels(total);
    // The first channels belong to sources; a one-shot never lands on them.
    Mix_ReserveChannels(kSourceChannels);
    Mix_GroupChannels(kSourceChannels, total - 1, kOneShotGroup);
}

MixerAudioDevice::~MixerAudioDevice() {
    Mix_HaltChannel(-1);
    for (auto& [clip, converted] : chunks_)
        if (converted.chunk) Mix_FreeChunk(converted.chunk);
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int MixerAudioDevice::MixerVolume(float volume) {
    if (!(volume > 0)) return 0;
    return static_cast<int>(std::lround(std::min(volume, 1.0f) * MIX_MAX_VOLUME));
}

int MixerAudioDevice::ChannelOf(const SoundSource& source) const {
    auto it = sources_.find(&source);
    return it == sources_.end() ? -1 : it->second.channel;
}

Mix_Chunk* MixerAudioDevice::ChunkFor(const SoundClip& clip) {
    auto found = chunks_.find(&clip);
    if (found != chunks_.end() && found->second.sampleCount == clip.samples.size()) return found->second.chunk;
    if (found != chunks_.end()) {
        // The clip was refilled: nothing may still play the old samples.
        for (int ch = 0; ch < kSourceChannels + kOneShotChannels; ++ch)
            if (Mix_GetChunk(ch) == found->second.chunk) Mix_HaltChannel(ch);
        if (found->second.chunk) Mix_FreeChunk(found->second.chunk);
        chunks_.erase(found);
    }
    Converted& out = chunks_[&clip];
    out.sampleCount = clip.samples.size();
    if (clip.samples.empty() || clip.channels <= 0 || clip.sampleRate <= 0 ||
        clip.samples.size() % static_cast<size_t>(clip.channels) != 0)
        return nullptr;

    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, static_cast<Uint8>(std::min(clip.channels, 8)), clip.sampleRate,
                          format_, static_cast<Uint8>(channels_), frequency_) < 0) {
        Log::Warning("Cannot convert the sound " + clip.name + ": " + SDL_GetError());
        return nullptr;
    }
    const size_t inBytes = clip.samples.size() * sizeof(float);
    cvt.len = static_cast<int>(inBytes);
    out.bytes.resize(inBytes * static_cast<size_t>(std::max(1, cvt.len_mult)));
    // Out-of-range and non-finite samples would wrap in the conversion: clamp them first.
    auto* samples = reinterpret_cast<float*>(out.bytes.data());
    for (size_t i = 0; i < clip.samples.size(); ++i) {
        const float s = clip.samples[i];
        samples[i] = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
    }
    cvt.buf = out.bytes.data();
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        Log::Warning("Cannot convert the sound " + clip.name + ": " + SDL_GetError());
        out.bytes.clear();
        return nullptr;
    }
    out.bytes.resize(cvt.needed ? static_cast<size_t>(cvt.len_cvt) : inBytes);
    out.bytes.shrink_to_fit();
    out.chunk = Mix_QuickLoad_RAW(out.bytes.data(), static_cast<Uint32>(out.bytes.size()));
    return out.chunk;
}

int MixerAudioDevice::FreeSourceChannel() const {
    for (int ch = 0; ch < kSourceChannels; ++ch) {
        const bool used = std::any_of(sources_.begin(), sources_.end(), [ch](auto& s) { return s.second.channel == ch; });
        if (!used) return ch;
    }
    return -1;
}

void MixerAudioDevice::Start(SourceState& state, const SoundSource& source) {
    Mix_HaltChannel(state.channel);
    Mix_Chunk* chunk = source.clip ? ChunkFor(*source.clip) : nullptr;
    if (!chunk) return;
    Mix_PlayChannel(state.channel, chunk, source.loop ? -1 : 0);
}

void MixerAudioDevice::SourceChanged(const SoundSource& source) {
    auto it = sources_.find(&source);
    if (!source.IsPlaying() || !source.clip) {
        if (it == sources_.end()) return;
        if (it->second.playing) Mix_HaltChannel(it->second.channel);
        it->second.playing = false;
        it->second.clip = source.clip;
        return;
    }
    if (it == sources_.end()) {
        const int channel = FreeSourceChannel();
        if (channel < 0) {
            if (!warnedNoChannel_) Log::Warning("Too many sound sources at once: a source stays silent");
            warnedNoChannel_ = true;
            return;
        }
        it = sources_.emplace(&source, SourceState{channel}).first;
    }
    SourceState& state = it->second;
    // Play() again changes nothing the source reports; any other change (volume, mute,
    // loop) does. A change of loop takes effect at the next start.
    const bool unchanged = state.playing && state.clip == source.clip && state.loop == source.loop &&
                           state.volume == source.Volume() && state.mute == source.Mute();
    const bool start = !state.playing || state.clip != source.clip || unchanged;
    state.clip = source.clip;
    state.loop = source.loop;
    state.volume = source.Volume();
    state.mute = source.Mute();
    state.playing = true;
    Mix_Volume(state.channel, state.mute ? 0 : MixerVolume(state.volume));
    if (start) Start(state, source);
}

void MixerAudioDevice::PlayOneShot(const SoundSource& source, const SoundClip& clip, float volumeScale) {
    const int volume = source.Mute() ? 0 : MixerVolume(source.Volume() * volumeScale);
    if (volume == 0) return;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return;
    int channel = Mix_GroupAvailable(kOneShotGroup);
    if (channel < 0) {
        channel = Mix_GroupOldest(kOneShotGroup);
        if (channel < 0) return;
        Mix_HaltChannel(channel);
    }
    Mix_Volume(channel, volume);
    Mix_PlayChannel(channel, chunk, 0);
}

void MixerAudioDevice::SourceDestroyed(const SoundSource& source) {
    auto it = sources_.find(&source);
    if (it == sources_.end()) return;
    Mix_HaltChannel(it->second.channel);
    sources_.erase(it);
}
