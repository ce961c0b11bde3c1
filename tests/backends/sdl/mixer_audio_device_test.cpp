// The sound card through SDL2_mixer, on SDL's dummy audio driver: it mixes in real time
// without any hardware, so the mixer's channel state can be checked.

#include "backends/sdl/mixer_audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/audio/audio.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene_node.h"

namespace {

SoundClip Tone(const char* name, float seconds, int channels = 1, int rate = 22050) {
    SoundClip clip;
    clip.name = name;
    clip.sampleRate = rate;
    clip.channels = channels;
    const int frames = static_cast<int>(seconds * rate);
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c) clip.samples.push_back(0.3f * std::sin(i * 0.05f));
    return clip;
}

class MixerAudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto opened = MixerAudioDevice::Open();
        device = dynamic_cast<MixerAudioDevice*>(opened.get());
        ASSERT_NE(device, nullptr) << "the dummy driver should open";
        engine.SetAudio(std::move(opened));
        music = SceneNode::Create("music")->AddComponent<SoundSource>();
        effects = SceneNode::Create("effects")->AddComponent<SoundSource>();
    }

    int Volume(int channel) const { return Mix_Volume(channel, -1); }

    Engine engine;
    MixerAudioDevice* device = nullptr;
    SoundSource* music = nullptr;
    SoundSource* effects = nullptr;
    SoundClip song = Tone("song", 2.0f, 2, 44100);
    SoundClip click = Tone("click", 0.5f);
};

TEST_F(MixerAudioDeviceTest, OpensOnTheDummyDriverAndIsAudible) {
    EXPECT_TRUE(device->IsAudible());
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 1);
    EXPECT_EQ(Mix_AllocateChannels(-1), MixerAudioDevice::kSourceChannels + MixerAudioDevice::kOneShotChannels);
}

TEST_F(MixerAudioDeviceTest, AOneShotPlaysOnAFreeChannelAtTheScaledVolume) {
    effects->SetVolume(0.5f);
    effects->PlayOneShot(&click, 0.5f);
    EXPECT_EQ(Mix_Playing(-1), 1);
    int playing = -1;
    for (int ch = MixerAudioDevice::kSourceChannels; ch < Mix_AllocateChannels(-1); ++ch)
        if (Mix_Playing(ch)) playing = ch;
    ASSERT_GE(playing, MixerAudioDevice::kSourceChannels);  // never on a source's channel
    EXPECT_EQ(Volume(playing), MixerAudioDevice::MixerVolume(0.25f));
}

TEST_F(MixerAudioDeviceTest, OneShotsOverlapAndTheOldestGivesWayWhenAllAreBusy) {
    effects->PlayOneShot(&click);
    effects->PlayOneShot(&click);
    EXPECT_EQ(Mix_Playing(-1), 2);
    for (int i = 0; i < MixerAudioDevice::kOneShotChannels + 4; ++i) effects->PlayOneShot(&click);
    EXPECT_EQ(Mix_Playing(-1), MixerAudioDevice::kOneShotChannels);
}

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
    engine.Step(0.01f);
    EXPECT_EQ(Mix_Playing(channel), 0);
    effects->SetClip(&song);
    effects->Play();
    EXPECT_EQ(device->ChannelOf(*effects), channel);
}

TEST_F(MixerAudioDeviceTest, ClipsThatCannotBePlayedAreSkipped) {
    SoundClip empty;
    empty.name = "empty";
    SoundClip noChannels = Tone("no channels", 0.1f);
    noChannels.channels = 0;
    SoundClip ragged = Tone("ragged", 0.1f, 2);
    ragged.samples.pop_back();  // half a frame at the end
    SoundClip loud = Tone("loud", 0.1f);
    loud.samples[0] = 40.0f;
    loud.samples[1] = std::nanf("");
    for (SoundClip* clip : {&empty, &noChannels, &ragged}) {
        effects->PlayOneShot(clip);
        EXPECT_EQ(Mix_Playing(-1), 0) << clip->name;
    }
    effects->PlayOneShot(&loud);  // clamped, and played
    EXPECT_EQ(Mix_Playing(-1), 1);
}

TEST_F(MixerAudioDeviceTest, MoreSourcesThanChannelsLeavesTheExtraOnesSilentWithOneWarning) {
    Log::Capture log;
    std::vector<SoundSource*> sources;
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
    EXPECT_TRUE(source->IsPlaying());
}

TEST(MixerVolume, MapsZeroToOneOntoTheMixersScale) {
    EXPECT_EQ(MixerAudioDevice::MixerVolume(0), 0);
    EXPECT_EQ(MixerAudioDevice::MixerVolume(1), MIX_MAX_VOLUME);
    EXPECT_EQ(MixerAudioDevice::MixerVolume(0.5f), 64);
    EXPECT_EQ(MixerAudioDevice::MixerVolume(3.0f), MIX_MAX_VOLUME);
    EXPECT_EQ(MixerAudioDevice::MixerVolume(-1.0f), 0);
    EXPECT_EQ(MixerAudioDevice::MixerVolume(std::nanf("")), 0);
}

}  // namespace
