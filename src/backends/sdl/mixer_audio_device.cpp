/*
 * Keeps two maps in step with the mixer: one from a source to its channel and what was last
 * started there, one from a clip to its converted samples. A source's change is compared with the
 * stored state to decide between starting, letting a loop run out or only setting the volume. Both
 * ways of playing fetch their samples through the same cache, which converts on a miss. The mixer
 * reads the cached bytes in place, so a copy is freed only after its channels are halted.
 */
#include "backends/sdl/mixer_audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "platform/audio/audio.h"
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
    // Asks for buffers of 1024 sample frames, about 23 ms at 44100 Hz.
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        auto device = Silent(Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return device;
    }
    // The device may have opened with another format than the one asked for. Clips are converted
    // to what is reported here.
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
    // 8 + 16 gives 24 channels: 0 to 7 for sources, 8 to 23 tagged as the one-shot group.
    const int total = kSourceChannels + kOneShotChannels;
    Mix_AllocateChannels(total);
    // The first channels belong to sources; a one-shot never lands on them.
    Mix_ReserveChannels(kSourceChannels);
    Mix_GroupChannels(kSourceChannels, total - 1, kOneShotGroup);
}

// The order matters: channels stop first, then the chunks go, then the byte buffers they point
// into, and the mixer closes last.
MixerAudioDevice::~MixerAudioDevice() {
    Mix_HaltChannel(-1);
    for (auto& [clip, converted] : chunks_)
        if (converted.chunk) Mix_FreeChunk(converted.chunk);
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int MixerAudioDevice::MixerVolume(float volume) {
    // Written as a negated comparison so that NaN gives 0 as well. Volumes above 1 are capped: 0.5
    // gives 64, 1.7 gives 128.
    if (!(volume > 0)) return 0;
    return static_cast<int>(std::lround(std::min(volume, 1.0f) * MIX_MAX_VOLUME));
}

int MixerAudioDevice::ChannelOf(const SoundSource& source) const {
    auto it = sources_.find(&source);
    return it == sources_.end() ? -1 : it->second.channel;
}

bool MixerAudioDevice::HoldsConverted(const SoundClip& clip) const {
    auto found = chunks_.find(&clip);
    return found != chunks_.end() && found->second.chunk != nullptr;
}

size_t MixerAudioDevice::ConvertedBytes() const {
    size_t total = 0;
    for (const auto& [clip, converted] : chunks_) total += converted.bytes.size();
    return total;
}

// Compares the address, length and format of the samples, not their values, so the check costs the
// same for a long clip as for a short one.
bool MixerAudioDevice::Converted::Matches(const SoundClip& clip) const {
    return data == clip.samples.data() && sampleCount == clip.samples.size() && sampleRate == clip.sampleRate &&
           channels == clip.channels;
}

bool MixerAudioDevice::ChunkPlaying(const Mix_Chunk* chunk) const {
    // A channel keeps its last chunk after it ends, so only a playing one counts.
    for (int ch = 0; ch < kSourceChannels + kOneShotChannels; ++ch)
        if (Mix_GetChunk(ch) == chunk && Mix_Playing(ch)) return true;
    return false;
}

void MixerAudioDevice::Drop(ConvertedMap::iterator converted) {
    if (Mix_Chunk* chunk = converted->second.chunk) {
        for (int ch = 0; ch < kSourceChannels + kOneShotChannels; ++ch)
            if (Mix_GetChunk(ch) == chunk) Mix_HaltChannel(ch);
        // The chunk points into the entry's bytes, so it is freed before the erase destroys them.
        Mix_FreeChunk(chunk);
    }
    chunks_.erase(converted);
}

void MixerAudioDevice::ReleaseIdleLongClips() {
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        const Converted& c = it->second;
        if (c.longClip && c.chunk && !ChunkPlaying(c.chunk)) {
            // The iterator moves on before the erase, which invalidates only the erased element of
            // a map.
            Drop(it++);
        } else {
            ++it;
        }
    }
}

// Gives the cached chunk of a clip, converting on a miss; null when the clip cannot be converted.
// A long clip's chunk must be put on a channel before ReleaseIdleLongClips runs again, since until
// then it counts as idle and would be freed.
Mix_Chunk* MixerAudioDevice::ChunkFor(const SoundClip& clip) {
    auto found = chunks_.find(&clip);
    if (found != chunks_.end()) {
        if (found->second.Matches(clip)) return found->second.chunk;
        // The clip was refilled: nothing may still play the old samples.
        Drop(found);
    }
    // Music nobody plays any more gives its memory back before more is taken.
    ReleaseIdleLongClips();
    // References into a map stay valid while other entries come and go, so the chunk can point at
    // this entry's bytes for as long as the entry lives.
    Converted& out = chunks_[&clip];
    out.data = clip.samples.data();
    out.sampleCount = clip.samples.size();
    out.sampleRate = clip.sampleRate;
    out.channels = clip.channels;
    // A clip that fails stays listed without a chunk, so it warns once, not at every play.
    if (!Convert(clip, out)) {
        out.bytes.clear();
        out.bytes.shrink_to_fit();
        return nullptr;
    }
    out.longClip = clip.Seconds() > kLongClipSeconds;
    // Makes a chunk around the bytes without copying them. It has to follow Convert, whose
    // resizing can move the buffer.
    out.chunk = Mix_QuickLoad_RAW(out.bytes.data(), static_cast<Uint32>(out.bytes.size()));
    return out.chunk;
}

bool MixerAudioDevice::Convert(const SoundClip& clip, Converted& out) {
    // Only whole frames of 1 to 8 channels are accepted: 7 samples in stereo would leave half a
    // frame. These cases fail without a warning.
    if (clip.samples.empty() || clip.channels <= 0 || clip.channels > 8 || clip.sampleRate <= 0 ||
        clip.samples.size() % static_cast<size_t>(clip.channels) != 0)
        return false;

    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip.channels), clip.sampleRate, format_,
                          static_cast<Uint8>(channels_), frequency_) < 0) {
        Log::Warning("Cannot convert the sound " + clip.name + ": " + SDL_GetError());
        return false;
    }
    const size_t inBytes = clip.samples.size() * sizeof(int16_t);
    // SDL converts in place, and the data can grow on the way, so the buffer must hold the largest
    // stage. Mono at 22050 Hz turned into stereo at 44100 Hz ends about four times as long.
    const size_t workBytes = inBytes * static_cast<size_t>(std::max(1, cvt.len_mult));
    // SDL counts the buffer in int.
    if (workBytes > static_cast<size_t>(std::numeric_limits<int>::max())) {
        Log::Warning("Cannot convert the sound " + clip.name + ": too long");
        return false;
    }
    // In the mixer's own format the conversion is this copy alone.
    out.bytes.resize(workBytes);
    std::memcpy(out.bytes.data(), clip.samples.data(), inBytes);
    if (!cvt.needed) return true;
    cvt.len = static_cast<int>(inBytes);
    cvt.buf = out.bytes.data();
    if (SDL_ConvertAudio(&cvt) != 0) {
        Log::Warning("Cannot convert the sound " + clip.name + ": " + SDL_GetError());
        return false;
    }
    out.bytes.resize(static_cast<size_t>(cvt.len_cvt));
    out.bytes.shrink_to_fit();
    return true;
}

// A stopped source still counts as using its channel, because its entry stays until the source is
// destroyed.
int MixerAudioDevice::FreeSourceChannel() const {
    for (int ch = 0; ch < kSourceChannels; ++ch) {
        const bool used = std::any_of(sources_.begin(), sources_.end(), [ch](auto& s) { return s.second.channel == ch; });
        if (!used) return ch;
    }
    return -1;
}

void MixerAudioDevice::Start(SourceState& state, const SoundSource& source) {
    // Halting first makes the channel's former music idle, so ChunkFor can free it before
    // converting the next clip. If the same clip starts again, its copy is found in the cache
    // before anything is released.
    Mix_HaltChannel(state.channel);
    Mix_Chunk* chunk = source.clip ? ChunkFor(*source.clip) : nullptr;
    state.startedLooping = false;
    state.lastPass = false;
    if (chunk && Mix_PlayChannel(state.channel, chunk, source.loop ? -1 : 0) >= 0) {
        state.startedLooping = source.loop;
        state.startTicks = SDL_GetTicks();
    }
    // The music this channel played before may now be played by none.
    ReleaseIdleLongClips();
}

void MixerAudioDevice::SourceChanged(const SoundSource& source) {
    auto it = sources_.find(&source);
    if (!source.IsPlaying() || !source.clip) {
        // A source that has never played needs no entry. One that has keeps its channel, and the
        // cleared playing flag makes its next play start the clip afresh.
        if (it == sources_.end()) return;
        if (it->second.playing) Mix_HaltChannel(it->second.channel);
        it->second.playing = false;
        it->second.clip = source.clip;
        ReleaseIdleLongClips();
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
    // loop) does. The mixer cannot change the loop of a channel under way: a loop turned
    // on starts the clip again, looping (the game turns it on just after Play, so nothing
    // is heard), and a loop turned off lets the pass under way end.
    const bool sameClip = state.playing && state.clip == source.clip;
    const bool unchanged = sameClip && state.loop == source.loop && state.volume == source.Volume() &&
                           state.mute == source.Mute();
    const bool loopOn = sameClip && source.loop && !state.startedLooping;
    const bool loopOff = sameClip && !source.loop && state.startedLooping && !state.lastPass;
    const bool loopBack = sameClip && source.loop && state.startedLooping && state.lastPass;
    const bool start = !state.playing || state.clip != source.clip || unchanged || loopOn;
    state.clip = source.clip;
    state.loop = source.loop;
    state.volume = source.Volume();
    state.mute = source.Mute();
    state.playing = true;
    // Set before the start, so the clip does not begin at the channel's former volume.
    Mix_Volume(state.channel, state.mute ? 0 : MixerVolume(state.volume));
    if (start) {
        Start(state, source);
    } else if (loopOff) {
        EndAfterThisPass(state);
    } else if (loopBack) {
        Mix_ExpireChannel(state.channel, -1);  // loops on without end again
        state.lastPass = false;
    }
}

void MixerAudioDevice::EndAfterThisPass(SourceState& state) {
    if (!Mix_Playing(state.channel) || !state.clip) return;
    const float seconds = state.clip->Seconds();
    const auto passMs = static_cast<Uint32>(std::lround(seconds * 1000.0f));
    if (passMs == 0) return;
    // Unsigned subtraction stays right when the tick counter wraps. A 2000 ms clip started 5000 ms
    // ago is 1000 ms into its third pass, so it expires in 1000 ms. The result lies between 1 and
    // passMs, never 0, which the mixer would take as no expiry.
    const Uint32 elapsed = SDL_GetTicks() - state.startTicks;
    Mix_ExpireChannel(state.channel, static_cast<int>(passMs - elapsed % passMs));
    state.lastPass = true;
}

bool MixerAudioDevice::PlaysLooping(const SoundSource& source) const {
    auto it = sources_.find(&source);
    return it != sources_.end() && it->second.playing && it->second.startedLooping && !it->second.lastPass;
}

// The source only lends its volume and mute state here: no entry is made for it, and a later
// volume change does not reach a sound already started. Inaudible sounds return before any
// conversion.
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
    // Sources are known by address, so the entry must go with the source, or a new one at the same
    // address would inherit its state. Its channel becomes free for another source; one-shots
    // already started play on.
    Mix_HaltChannel(it->second.channel);
    sources_.erase(it);
    ReleaseIdleLongClips();
}
