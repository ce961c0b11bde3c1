// The sound card through SDL2_mixer, on SDL's dummy audio driver: it mixes in real time
// without any hardware, so the mixer's channel state can be checked.

#include "backends/sdl/mixer_audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/pcm.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene_node.h"

namespace {

// Builds an interleaved sine clip with the same value in each channel of a frame. The sample count
// is seconds * rate * channels: 2 seconds of stereo at 44100 Hz give 88200 frames and 176400
// samples.
SoundClip Tone(const char* name, float seconds, int channels = 1, int rate = 22050) {
    SoundClip clip;
    clip.name = name;
    clip.sampleRate = rate;
    clip.channels = channels;
    const int frames = static_cast<int>(seconds * rate);
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c) clip.samples.push_back(PcmFromFloat(0.3f * std::sin(i * 0.05f)));
    return clip;
}

// What a channel holds, as samples, to compare with a clip's.
std::vector<int16_t> ChunkSamples(int channel) {
    // The mixer returns the chunk last put on the channel, even one that has stopped, so call this
    // only while the device still holds that copy.
    const Mix_Chunk* chunk = Mix_GetChunk(channel);
    if (!chunk) return {};
    // alen counts bytes, hence the division. The samples are copied out so that they can still be
    // compared after the device has replaced its chunk.
    std::vector<int16_t> out(chunk->alen / sizeof(int16_t));
    std::memcpy(out.data(), chunk->abuf, out.size() * sizeof(int16_t));
    return out;
}

class MixerAudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto opened = MixerAudioDevice::Open();
        // Keep the typed pointer before the move below hands the device to the engine, which owns
        // it from then on. Open can also return the silent device, for which the cast gives null.
        device = dynamic_cast<MixerAudioDevice*>(opened.get());
        ASSERT_NE(device, nullptr) << "the dummy driver should open";
        engine.SetAudio(std::move(opened));
        music = SceneNode::Create("music")->AddComponent<SoundSource>();
        effects = SceneNode::Create("effects")->AddComponent<SoundSource>();
    }

    // A volume of -1 makes the mixer report the channel's volume without changing it.
    int Volume(int channel) const { return Mix_Volume(channel, -1); }

    Engine engine;
    MixerAudioDevice* device = nullptr;
    SoundSource* music = nullptr;
    SoundSource* effects = nullptr;
    // The two clips differ on purpose: the song is long and already in the device's format, while
    // the click is short, mono and at half the rate, so it has to be converted. The tests on
    // copies and conversion depend on both differences.
    SoundClip song = Tone("song", 2.0f, 2, 44100);
    SoundClip click = Tone("click", 0.5f);
};

TEST_F(MixerAudioDeviceTest, OpensOnTheDummyDriverAndIsAudible) {
    EXPECT_TRUE(device->IsAudible());
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // Mix_QuerySpec returns how many times the audio was opened, so 1 also rules out a second open
    // without a close.
    ASSERT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 1);
    EXPECT_EQ(Mix_AllocateChannels(-1), MixerAudioDevice::kSourceChannels + MixerAudioDevice::kOneShotChannels);
}

// The source's volume and the one-shot's scale multiply: 0.5 * 0.5 gives 0.25, which is 32 of the
// mixer's 128.
TEST_F(MixerAudioDeviceTest, AOneShotPlaysOnAFreeChannelAtTheScaledVolume) {
    effects->SetVolume(0.5f);
    effects->PlayOneShot(&click, 0.5f);
    EXPECT_EQ(Mix_Playing(-1), 1);
    int playing = -1;
    // Source channels come first in the numbering and one-shot channels follow. The search skips
    // the source channels, so a click that landed on one leaves playing at -1 and fails the next
    // check.
    for (int ch = MixerAudioDevice::kSourceChannels; ch < Mix_AllocateChannels(-1); ++ch)
        if (Mix_Playing(ch)) playing = ch;
    ASSERT_GE(playing, MixerAudioDevice::kSourceChannels);  // never on a source's channel
    EXPECT_EQ(Volume(playing), MixerAudioDevice::MixerVolume(0.25f));
}

TEST_F(MixerAudioDeviceTest, OneShotsOverlapAndTheOldestGivesWayWhenAllAreBusy) {
    effects->PlayOneShot(&click);
    effects->PlayOneShot(&click);
    EXPECT_EQ(Mix_Playing(-1), 2);
    // With the two already playing, this asks for six more than the pool holds. The count must
    // stop at the pool's size, without borrowing source channels; the half-second click has to
    // outlast the loop for that count to hold.
    for (int i = 0; i < MixerAudioDevice::kOneShotChannels + 4; ++i) effects->PlayOneShot(&click);
    EXPECT_EQ(Mix_Playing(-1), MixerAudioDevice::kOneShotChannels);
}

// Each half tests one cause alone: the mute is lifted before the zero scale is tried. Unlike a
// muted source, a one-shot that can't be heard takes no channel at all.
TEST_F(MixerAudioDeviceTest, AMutedOrSilentOneShotPlaysNothing) {
    effects->SetMute(true);
    effects->PlayOneShot(&click);
    effects->SetMute(false);
    effects->PlayOneShot(&click, 0.0f);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(MixerAudioDeviceTest, APlayingSourceHasItsOwnChannelThatFollowsVolumeAndMute) {
    music->SetClip(&song);
    music->SetLoop(true);
    music->SetVolume(0.5f);
    // A channel is assigned by Play, not by SetClip, and -1 stands for none.
    EXPECT_EQ(device->ChannelOf(*music), -1);  // nothing played yet
    music->Play();
    const int channel = device->ChannelOf(*music);
    ASSERT_GE(channel, 0);
    ASSERT_LT(channel, MixerAudioDevice::kSourceChannels);
    EXPECT_EQ(Mix_Playing(channel), 1);
    EXPECT_EQ(Volume(channel), 64);

    music->SetVolume(0.25f);  // a fade's step
    EXPECT_EQ(Volume(channel), 32);
    music->SetMute(true);
    EXPECT_EQ(Volume(channel), 0);
    EXPECT_EQ(Mix_Playing(channel), 1);  // muted, still running, so unmuting resumes it
    music->SetMute(false);
    EXPECT_EQ(Volume(channel), 32);

    music->Stop();
    EXPECT_EQ(Mix_Playing(channel), 0);
    EXPECT_EQ(device->ChannelOf(*music), channel);  // kept for the next Play
}

TEST_F(MixerAudioDeviceTest, TwoSourcesPlayOnDifferentChannelsAndOneShotsDoNotCutThem) {
    music->SetClip(&song);
    music->Play();
    effects->SetClip(&click);
    effects->Play();
    const int a = device->ChannelOf(*music), b = device->ChannelOf(*effects);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    EXPECT_NE(a, b);
    // Two more than the pool holds, so one-shots have to replace one another while both sources
    // keep playing.
    for (int i = 0; i < MixerAudioDevice::kOneShotChannels + 2; ++i) effects->PlayOneShot(&click);
    EXPECT_EQ(Mix_Playing(a), 1);
    EXPECT_EQ(Mix_Playing(b), 1);
}

TEST_F(MixerAudioDeviceTest, ADestroyedSourceStopsAndFreesItsChannel) {
    music->SetClip(&song);
    music->Play();
    const int channel = device->ChannelOf(*music);
    ASSERT_GE(channel, 0);
    music->Node()->Destroy();
    // Destroy alone is not relied on to finish the removal; the channel is checked after the
    // engine has stepped.
    engine.Step(0.01f);
    EXPECT_EQ(Mix_Playing(channel), 0);
    // This source has not played before and so has no channel yet. Getting the same number shows
    // that the destroyed source's channel was really given back, not just silenced.
    effects->SetClip(&song);
    effects->Play();
    EXPECT_EQ(device->ChannelOf(*effects), channel);
}

TEST_F(MixerAudioDeviceTest, ClipsThatCannotBePlayedAreSkipped) {
    SoundClip empty;
    empty.name = "empty";
    SoundClip noChannels = Tone("no channels", 0.1f);
    noChannels.channels = 0;
    // Stereo needs an even number of samples: 4410 less one leaves 4409, so the last frame lacks
    // its right half.
    SoundClip ragged = Tone("ragged", 0.1f, 2);
    ragged.samples.pop_back();  // half a frame at the end
    // SDL2 converts at most eight channels.
    SoundClip tooManyChannels = Tone("nine channels", 0.1f, 9);
    SoundClip loud = Tone("loud", 0.1f);
    loud.samples[0] = INT16_MIN;
    loud.samples[1] = INT16_MAX;
    for (SoundClip* clip : {&empty, &noChannels, &ragged, &tooManyChannels}) {
        effects->PlayOneShot(clip);
        EXPECT_EQ(Mix_Playing(-1), 0) << clip->name;
        // A refused clip must not leave a copy behind either.
        EXPECT_FALSE(device->HoldsConverted(*clip)) << clip->name;
    }
    // This goes last because a sounding clip would spoil the zero counts in the loop above.
    effects->PlayOneShot(&loud);  // the extremes play
    EXPECT_EQ(Mix_Playing(-1), 1);
}

TEST_F(MixerAudioDeviceTest, MusicGivesItsCopyBackOnceNothingPlaysItWhileEffectsStayConverted) {
    ASSERT_GT(song.Seconds(), MixerAudioDevice::kLongClipSeconds);
    ASSERT_LT(click.Seconds(), MixerAudioDevice::kLongClipSeconds);
    SoundClip other = Tone("other song", 1.5f, 2, 44100);
    effects->PlayOneShot(&click);
    Mix_HaltChannel(-1);  // the click is over
    // The click has ended but its short copy stays, which gives the baseline for the sums below.
    const size_t clickBytes = device->ConvertedBytes();
    ASSERT_GT(clickBytes, 0u);

    music->SetClip(&song);
    music->Play();
    EXPECT_TRUE(device->HoldsConverted(song));
    music->SetClip(&other);  // the source switches tracks
    music->Play();
    EXPECT_FALSE(device->HoldsConverted(song));
    EXPECT_TRUE(device->HoldsConverted(other));
    // The byte count is exact only because this clip already has the device's format: 1.5 seconds
    // make 66150 stereo frames, or 264600 bytes.
    EXPECT_EQ(device->ConvertedBytes(), clickBytes + other.samples.size() * sizeof(int16_t));

    music->Stop();
    EXPECT_FALSE(device->HoldsConverted(other));
    EXPECT_TRUE(device->HoldsConverted(click));
    EXPECT_EQ(device->ConvertedBytes(), clickBytes);

    // Played again, the music is converted again and sounds.
    music->Play();
    EXPECT_TRUE(device->HoldsConverted(other));
    EXPECT_EQ(Mix_Playing(device->ChannelOf(*music)), 1);
}

TEST_F(MixerAudioDeviceTest, MusicStillPlayingSomewhereKeepsItsCopy) {
    SoundClip other = Tone("other song", 1.5f, 2, 44100);
    SoundClip anthem = Tone("anthem", 20.0f, 2, 44100);  // long enough to be playing still
    music->SetLoop(true);
    music->SetClip(&song);
    music->Play();
    effects->SetLoop(true);
    effects->SetClip(&song);
    effects->Play();
    effects->PlayOneShot(&anthem);

    effects->SetClip(&other);  // one of the two stops playing the song
    effects->Play();
    EXPECT_TRUE(device->HoldsConverted(song));
    EXPECT_TRUE(device->HoldsConverted(anthem));
    const int channel = device->ChannelOf(*music);
    EXPECT_EQ(Mix_Playing(channel), 1);
    // The channel reads straight from the device's copy, so releasing it for one source while
    // another still plays it would pull the memory from under the mixer.
    EXPECT_EQ(ChunkSamples(channel), song.samples);  // untouched

    music->Stop();
    EXPECT_FALSE(device->HoldsConverted(song));
    EXPECT_TRUE(device->HoldsConverted(anthem));  // the one-shot is still under way
    // This halts the one-shots in the mixer directly, past the device, and leaves the effects
    // source's own channel running. Once the Stop below returns, both remaining copies must be
    // gone.
    for (int ch = MixerAudioDevice::kSourceChannels; ch < Mix_AllocateChannels(-1); ++ch) Mix_HaltChannel(ch);
    effects->Stop();
    EXPECT_FALSE(device->HoldsConverted(anthem));
    EXPECT_FALSE(device->HoldsConverted(other));
}

TEST_F(MixerAudioDeviceTest, AClipInTheDevicesFormatIsCopiedAsItStands) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // The asserts on the format are preconditions: samples can be compared one for one only if no
    // conversion takes place.
    ASSERT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 1);
    ASSERT_EQ(format, AUDIO_S16SYS);
    ASSERT_EQ(channels, song.channels);
    ASSERT_EQ(frequency, song.sampleRate);
    music->SetClip(&song);
    music->Play();
    EXPECT_EQ(ChunkSamples(device->ChannelOf(*music)), song.samples);
}

TEST_F(MixerAudioDeviceTest, ARefilledClipIsConvertedAgainEvenAtTheSameLength) {
    // The song covers the plain copy and the click the resampled one.
    for (SoundClip* clip : {&song, &click}) {
        music->SetClip(clip);
        music->Play();
        const int channel = device->ChannelOf(*music);
        const std::vector<int16_t> before = ChunkSamples(channel);
        ASSERT_FALSE(before.empty()) << clip->name;

        // The clip object stays the same and so does its length; only the sample data is new, so
        // neither of the first two can tell the device that its copy is stale.
        clip->samples = std::vector<int16_t>(clip->samples.size(), 1234);  // new samples, same length
        music->Play();
        const std::vector<int16_t> after = ChunkSamples(channel);
        ASSERT_EQ(after.size(), before.size()) << clip->name;
        EXPECT_NE(after, before) << clip->name;
        EXPECT_EQ(Mix_Playing(channel), 1) << clip->name;
        // Away from the resampler's edges, only the new value remains.
        EXPECT_NEAR(after[after.size() / 2], 1234, 4) << clip->name;
    }
}

TEST_F(MixerAudioDeviceTest, ALoopTurnedOnJustAfterPlayLoopsAndOneTurnedOffLetsThePassEnd) {
    // The game sets the clip, plays, and only then asks for the loop.
    const SoundClip song = Tone("song", 2.0f, 2, 44100);
    music->SetClip(&song);
    music->Play();
    EXPECT_FALSE(device->PlaysLooping(*music));
    // The loop setting has to reach a pass already under way, without another Play and on the same
    // channel.
    music->SetLoop(true);
    EXPECT_TRUE(device->PlaysLooping(*music));
    const int channel = device->ChannelOf(*music);
    ASSERT_GE(channel, 0);
    EXPECT_EQ(Mix_Playing(channel), 1);

    music->SetLoop(false);
    EXPECT_FALSE(device->PlaysLooping(*music));
    EXPECT_EQ(Mix_Playing(channel), 1) << "the pass under way is not cut";
    music->SetLoop(true);
    EXPECT_TRUE(device->PlaysLooping(*music)) << "looping again before the pass has ended";
    EXPECT_EQ(Mix_Playing(channel), 1);

    // The source's loop setting is still on here, so PlaysLooping has to answer for what is
    // playing, not for the setting.
    music->Stop();
    EXPECT_FALSE(device->PlaysLooping(*music));
}

TEST_F(MixerAudioDeviceTest, MoreSourcesThanChannelsLeavesTheExtraOnesSilentWithOneWarning) {
    Log::Capture log;
    std::vector<SoundSource*> sources;
    // Two sources too many, yet one warning in total: the second one to go without a channel adds
    // no line to the log.
    for (int i = 0; i < MixerAudioDevice::kSourceChannels + 2; ++i) {
        SoundSource* s = SceneNode::Create("source")->AddComponent<SoundSource>();
        s->SetClip(&song);
        s->Play();
        sources.push_back(s);
    }
    EXPECT_EQ(device->ChannelOf(*sources.back()), -1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST(MixerAudioDeviceFallback, WithoutASoundCardTheGameRunsSilentAndSaysSoOnce) {
    SDL_setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Log::Capture log;
    auto device = MixerAudioDevice::Open();
    // The driver is put back before the first check, because a failing ASSERT returns at once and
    // would leave the bad name set for later tests in this process.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_NE(device, nullptr);
    EXPECT_FALSE(device->IsAudible());
    EXPECT_EQ(dynamic_cast<MixerAudioDevice*>(device.get()), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "No audio device: the game runs silent"));

    // The silent device takes every request.
    Engine engine;
    engine.SetAudio(std::move(device));
    SoundClip clip = Tone("click", 0.1f);
    SoundSource* source = SceneNode::Create("s")->AddComponent<SoundSource>();
    source->SetClip(&clip);
    source->Play();
    source->PlayOneShot(&clip);
    // Silent does not mean stopped: the source still reports that it plays, so code that asks for
    // its state behaves as it would with sound.
    EXPECT_TRUE(source->IsPlaying());
}

// Values are scaled by 128 and clamped at both ends, so 0.5 gives 64 and 3.0 gives 128. NaN needs
// its own care: it fails ordinary comparisons, and converting it to an integer is undefined, so it
// must come out as 0.
TEST(MixerVolume, MapsZeroToOneOntoTheMixersScale) {
    EXPECT_EQ(MixerAudioDevice::MixerVolume(0), 0);
    EXPECT_EQ(MixerAudioDevice::MixerVolume(1), MIX_MAX_VOLUME);
    EXPECT_EQ(MixerAudioDevice::MixerVolume(0.5f), 64);
    EXPECT_EQ(MixerAudioDevice::MixerVolume(3.0f), MIX_MAX_VOLUME);
    EXPECT_EQ(MixerAudioDevice::MixerVolume(-1.0f), 0);
    EXPECT_EQ(MixerAudioDevice::MixerVolume(std::nanf("")), 0);
}

}  // namespace
