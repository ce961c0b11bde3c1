// Sounds and music through the audio recorder: one-shots, music changes with their
// 0.4-second fades, and the sound and music switches.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/contains.h"
#include "platform/audio/audio.h"
#include "platform/engine.h"
#include "platform/scene_node.h"
#include "services/sound_systems.h"

namespace {

// Drives a sound component through an engine whose audio device is a recorder, stepping time by
// hand so fades can be checked at chosen frames. SetUp installs the recorder first, then builds
// the component and fills its clip lists inside one build scope. Each test then issues requests,
// advances frames through Seconds, and reads either the players' state or the recorder's log of
// calls. At sixty frames a second a 0.4-second fade takes 24 frames, so the checks sit at 12
// frames for the middle and at 25 for just past the end.
constexpr float kFrame = 1.0f / 60.0f;

// The name matters most: one-shot counts are looked up by it, so clips within a test need
// different names. The samples are silence, enough to make the clip non-empty.
SoundClip MakeClip(const std::string& name) {
    SoundClip clip;
    clip.name = name;
    clip.samples.assign(441, 0);
    return clip;
}

class SoundSystemsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Contains::ResetRunState();
        recorder = &InstallAudioRecorder(engine);
        // The scope stays open until SetUp returns, so the lists below are filled before it
        // closes. The same order is used wherever a test builds its own component, because the
        // clip libraries are expected to be ready once the scope ends.
        Engine::BuildScope scope(engine);
        SceneNode* node = SceneNode::Create("SoundSystems");
        sound = node->AddComponent<SoundSystems>();
        sound->soundItems = {{Enums::SoundIndex::Draw, &draw}, {Enums::SoundIndex::Press, &press}};
        sound->musicItems = {{Enums::MusicIndex::StartMusic, &start},
                             {Enums::MusicIndex::Background_I, &background},
                             {Enums::MusicIndex::WinMusic, &win}};
    }

    void Seconds(float seconds) {
        // Adding a half rounds to the nearest frame, since a plain cast could lose one when the
        // division lands just under a whole number. For example 0.2 seconds gives 12 frames, and
        // 0.2f + kFrame gives 13.
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) engine.Step(kFrame);
    }

    AudioRecorder& Device() { return *recorder; }
    AudioRecorder* recorder = nullptr;
    // Reads the player through the component on each call, so a replaced player is followed. It
    // must not be called once MusicPlayer is null, as in the last test.
    SoundSource& Music() { return *sound->MusicPlayer; }
    SoundSource& Effects() { return *sound->SoundPlayer; }

    // Music playing the start clip at the music level, as after the opening of a game.
    void StartMusicPlaying() {
        // The second argument is the loop flag. The 54 frames run next cover both halves of the
        // change, 24 out and 24 in, with a few to spare.
        sound->PlayerMusic(Enums::MusicIndex::StartMusic, false);
        Seconds(0.9f);
        ASSERT_EQ(Music().clip, &start);
        ASSERT_FLOAT_EQ(Music().Volume(), SoundSystems::MusicVolume);
    }

    // The clips are declared before the engine, so they are destroyed after it. The component
    // holds plain pointers to them, and they stay valid while the engine is torn down.
    SoundClip draw = MakeClip("Draw"), press = MakeClip("Press");
    SoundClip start = MakeClip("StartMusic"), background = MakeClip("Background_I"), win = MakeClip("WinMusic");
    Engine engine;
    SoundSystems* sound = nullptr;
};

TEST_F(SoundSystemsTest, CreationAddsTwoSeparateUnloopedPlayersWhenTheSceneSetsNone) {
    // Fatal checks, because the lines below dereference both players.
    ASSERT_NE(sound->MusicPlayer.Get(), nullptr);
    ASSERT_NE(sound->SoundPlayer.Get(), nullptr);
    EXPECT_NE(sound->MusicPlayer.Get(), sound->SoundPlayer.Get());
    EXPECT_EQ(sound->MusicPlayer->Node(), sound->Node());
    EXPECT_FALSE(Music().loop);
    EXPECT_FALSE(Effects().loop);
    // A player added on creation starts at the platform's default volume, unmuted.
    EXPECT_FLOAT_EQ(Music().Volume(), 1.0f);
    EXPECT_FALSE(Music().Mute());
}

TEST_F(SoundSystemsTest, PlayersSetInTheSceneAreKept) {
    SceneNode* node = nullptr;
    SoundSource* music = nullptr;
    SoundSource* effects = nullptr;
    SoundSystems* other = nullptr;
    {
        Engine::BuildScope scope(engine);
        node = SceneNode::Create("OtherSound");
        music = node->AddComponent<SoundSource>();
        effects = node->AddComponent<SoundSource>();
        other = node->AddComponent<SoundSystems>();
        // Assigned before the scope closes, so that creation finds the players already set and has
        // no reason to add its own.
        other->MusicPlayer = music;
        other->SoundPlayer = effects;
    }
    EXPECT_EQ(other->MusicPlayer.Get(), music);
    EXPECT_EQ(other->SoundPlayer.Get(), effects);
    // Two sources and the sound component itself; a fourth would mean a player was added despite
    // the ones given.
    EXPECT_EQ(node->ComponentCount(), 3);
}

TEST_F(SoundSystemsTest, AKeptSecondCopyBuildsNoPlayersAndTheFirstStays) {
    // The fixture's own component has to go first, or it would hold the instance and the one built
    // next would be the second copy. A frame is run before the instance is expected to be empty.
    sound->Node()->Destroy();
    engine.Step(kFrame);
    ASSERT_EQ(SoundSystems::Instance(), nullptr);
    SceneNode* firstNode = nullptr;
    SoundSystems* first = nullptr;
    {
        Engine::BuildScope scope(engine);
        firstNode = SceneNode::Create("KeptSound");
        first = firstNode->AddComponent<SoundSystems>();
        // Set within the scope, so the flag is already in place when creation is completed at its
        // end.
        first->IsPersistence = true;
    }
    ASSERT_EQ(SoundSystems::Instance(), first);
    SceneNode* secondNode = nullptr;
    {
        Engine::BuildScope scope(engine);
        secondNode = SceneNode::Create("KeptSoundCopy");
        auto* second = secondNode->AddComponent<SoundSystems>();
        second->IsPersistence = true;
    }
    EXPECT_EQ(SoundSystems::Instance(), first);
    EXPECT_EQ(secondNode->ComponentCount(), 1);  // no players were added to the doomed copy
    EXPECT_EQ(firstNode->ComponentCount(), 3);
}

TEST_F(SoundSystemsTest, SoundsAreOneShotsThatOverlapWithoutTouchingThePlayer) {
    sound->PlaySound(Enums::SoundIndex::Draw);
    sound->PlaySound(Enums::SoundIndex::Draw);
    sound->PlaySound(Enums::SoundIndex::Press);

    EXPECT_EQ(Device().OneShotCount("Draw"), 2);
    EXPECT_EQ(Device().OneShotCount("Press"), 1);
    // One-shots never replace the player's own clip, so nothing playing is interrupted.
    EXPECT_EQ(Effects().clip, nullptr);
    for (const auto& call : Device().calls)
        if (call.kind == AudioRecorder::Call::Kind::OneShot) {
            // The one-shots still go out through the effects player's slot, even though its clip
            // stays empty.
            EXPECT_EQ(call.source, Effects().Slot());
        }
}

TEST_F(SoundSystemsTest, IndexWithoutAClipPlaysNothing) {
    // The fixture registers clips for Draw and Press alone, so none of these three lookups finds
    // an entry, including a value cast from a bare number.
    sound->PlaySound(Enums::SoundIndex::Error);
    sound->PlaySound(Enums::SoundIndex::None);
    sound->PlaySound(static_cast<Enums::SoundIndex>(42));
    EXPECT_EQ(Device().OneShotCount(), 0);
}

TEST_F(SoundSystemsTest, TheFirstOfTwoClipsWithTheSameIndexWins) {
    SoundClip laterPress = MakeClip("LaterPress");
    SoundClip laterWin = MakeClip("LaterWin");
    SoundSystems* other = nullptr;
    {
        Engine::BuildScope scope(engine);
        other = SceneNode::Create("Duplicates")->AddComponent<SoundSystems>();
        other->soundItems = {{Enums::SoundIndex::Press, &press}, {Enums::SoundIndex::Press, &laterPress}};
        other->musicItems = {{Enums::MusicIndex::WinMusic, &win}, {Enums::MusicIndex::WinMusic, &laterWin}};
    }
    // Checks the library directly, as the order of the list decides which clip is kept: the second
    // entry must not overwrite the first.
    EXPECT_EQ(other->soundLibrary.at(Enums::SoundIndex::Press), &press);
    EXPECT_EQ(other->musicLibrary.at(Enums::MusicIndex::WinMusic), &win);

    other->PlaySound(Enums::SoundIndex::Press);
    EXPECT_EQ(Device().OneShotCount("Press"), 1);
    EXPECT_EQ(Device().OneShotCount("LaterPress"), 0);
}

TEST_F(SoundSystemsTest, MusicChangeFadesOutThenStartsTheNewClipAndFadesInToSevenTenths) {
    StartMusicPlaying();

    sound->PlayerMusic(Enums::MusicIndex::Background_I, true);
    Seconds(0.2f);
    EXPECT_EQ(Music().clip, &start) << "the old clip plays on while it fades out";
    EXPECT_GT(Music().Volume(), 0.0f);
    EXPECT_LT(Music().Volume(), SoundSystems::MusicVolume);

    // 12 frames and then 13 make 25, one past the 24 of the fade out. The clip has just been
    // swapped and the fade in has barely begun, hence the volume close to zero.
    Seconds(0.2f + kFrame);
    EXPECT_EQ(Music().clip, &background);
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_TRUE(Music().loop);
    EXPECT_LT(Music().Volume(), 0.1f);

    Seconds(0.4f);
    EXPECT_FLOAT_EQ(Music().Volume(), SoundSystems::MusicVolume);
    // No tween may be left on the player, or it could go on changing the volume after the level is
    // reached.
    EXPECT_FALSE(engine.Tweens().HasTweens(&Music()));
}

TEST_F(SoundSystemsTest, MusicChangeDuringAFadeCompletesTheFadeFirst) {
    sound->PlayerMusic(Enums::MusicIndex::StartMusic, false);
    // Only 6 of the 24 fade-out frames have run, so the start clip is still pending when the next
    // request arrives.
    Seconds(0.1f);
    // The pending change is done at once: the start clip is set before the new fade begins.
    sound->PlayerMusic(Enums::MusicIndex::WinMusic, false);
    EXPECT_EQ(Music().clip, &start);
    // Counted from the second request: the new change gets a full fade out of its own before its
    // clip is set.
    Seconds(0.4f + kFrame);
    EXPECT_EQ(Music().clip, &win);
    EXPECT_FALSE(Music().loop);
}

TEST_F(SoundSystemsTest, MusicIndexWithoutAClipFadesTheCurrentClipOutAndBackIn) {
    StartMusicPlaying();
    // LoseMusic is not among the registered clips. The fades run as usual but there is nothing to
    // swap in, so the start clip must survive with its playback and level.
    sound->PlayerMusic(Enums::MusicIndex::LoseMusic, false);
    Seconds(0.4f + kFrame);
    EXPECT_LT(Music().Volume(), 0.1f);
    Seconds(0.4f);
    EXPECT_EQ(Music().clip, &start);
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_FLOAT_EQ(Music().Volume(), SoundSystems::MusicVolume);
}

TEST_F(SoundSystemsTest, StopMusicFadesOutThenStops) {
    StartMusicPlaying();
    // Background music is looped; a stop must end it rather than wait for a loop end.
    sound->PlayerMusic(Enums::MusicIndex::Background_I, true);
    Seconds(0.9f);
    sound->StopMusic();
    // Halfway through the fade the music must still be playing, as the stop itself belongs to the
    // fade's end.
    Seconds(0.2f);
    EXPECT_TRUE(Music().IsPlaying());
    Seconds(0.2f + kFrame);
    EXPECT_FALSE(Music().IsPlaying());
    EXPECT_FLOAT_EQ(Music().Volume(), 0.0f);
}

TEST_F(SoundSystemsTest, MusicChangeRightAfterAStopStopsAtOnceAndStartsTheNewClipLater) {
    StartMusicPlaying();
    sound->StopMusic();
    // No frame runs between the two calls, so the stop can only have happened inside this one.
    sound->PlayerMusic(Enums::MusicIndex::WinMusic, false);
    EXPECT_FALSE(Music().IsPlaying()) << "the stop's fade was completed, and the stop done";

    // 22 frames fall short of the 24-frame fade and 3 more pass it, making 25. The pair brackets
    // the moment the clip starts without depending on the exact frame.
    Seconds(0.4f - 2 * kFrame);
    EXPECT_FALSE(Music().IsPlaying());
    Seconds(3 * kFrame);
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_EQ(Music().clip, &win);
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(Music().Volume(), SoundSystems::MusicVolume);
}

TEST_F(SoundSystemsTest, SoundSwitchedOffFadesOutThenMutes) {
    sound->DisableSound();
    Seconds(0.2f);
    // Muting early would cut the fade off, so it is expected only once the volume has reached
    // zero.
    EXPECT_FALSE(Effects().Mute());
    Seconds(0.2f + kFrame);
    EXPECT_TRUE(Effects().Mute());
    EXPECT_FLOAT_EQ(Effects().Volume(), 0.0f);

    sound->EnableSound();
    // Checked with no frame in between: the unmute comes before the fade in, which would otherwise
    // be unheard.
    EXPECT_FALSE(Effects().Mute());
    Seconds(0.4f + kFrame);
    EXPECT_FLOAT_EQ(Effects().Volume(), SoundSystems::SoundVolume);
}

TEST_F(SoundSystemsTest, SoundSwitchedOffAndOnWithinAFadeEndsUnmutedAtFullVolume) {
    sound->DisableSound();
    Seconds(0.2f);
    sound->EnableSound();
    // 60 frames, well past the end of either fade, so a mute left over from the interrupted
    // switch-off would show by now.
    Seconds(1.0f);
    EXPECT_FALSE(Effects().Mute());
    EXPECT_FLOAT_EQ(Effects().Volume(), SoundSystems::SoundVolume);
    // The device never heard a mute of the sound player.
    for (const auto& call : Device().calls)
        if (call.source == Effects().Slot()) {
            // Looks through the whole log, since the final state alone would hide a mute that was
            // soon lifted.
            EXPECT_FALSE(call.mute);
        }
}

TEST_F(SoundSystemsTest, MusicSwitchedOnAndOffWithinAFadeEndsMuted) {
    StartMusicPlaying();
    sound->DisableMusic();
    Seconds(0.5f);
    ASSERT_TRUE(Music().Mute());

    sound->EnableMusic();
    // Stops 12 frames into the fade in, so switching off again meets a fade still under way. The
    // last request must win.
    Seconds(0.2f);
    EXPECT_FALSE(Music().Mute());
    sound->DisableMusic();
    Seconds(1.0f);
    EXPECT_TRUE(Music().Mute());
    EXPECT_FLOAT_EQ(Music().Volume(), 0.0f);
}

TEST_F(SoundSystemsTest, MutedMusicStillChangesTracksAndSwitchingOnFadesTheNewTrackIn) {
    StartMusicPlaying();
    sound->DisableMusic();
    Seconds(0.5f);
    ASSERT_TRUE(Music().Mute());
    // Marks the end of the log so far; earlier calls were made while the music was audible and
    // must be left out of the check below.
    const size_t callsBefore = Device().calls.size();

    sound->PlayerMusic(Enums::MusicIndex::Background_I, true);
    Seconds(0.9f);
    EXPECT_EQ(Music().clip, &background);
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_TRUE(Music().Mute());
    // Silently: every change the device saw meanwhile was of a muted player.
    for (size_t i = callsBefore; i < Device().calls.size(); ++i)
        if (Device().calls[i].source == Music().Slot()) {
            EXPECT_TRUE(Device().calls[i].mute);
        }

    sound->EnableMusic();
    EXPECT_FALSE(Music().Mute());
    Seconds(0.4f + kFrame);
    EXPECT_EQ(Music().clip, &background);
    EXPECT_FLOAT_EQ(Music().Volume(), SoundSystems::MusicVolume);
}

TEST_F(SoundSystemsTest, SwitchesDoNothingWithoutPlayers) {
    sound->MusicPlayer = nullptr;
    sound->SoundPlayer = nullptr;
    sound->DisableMusic();
    sound->EnableMusic();
    sound->DisableSound();
    sound->EnableSound();
    sound->PlayerMusic(Enums::MusicIndex::StartMusic, false);
    sound->StopMusic();
    sound->PlaySound(Enums::SoundIndex::Press);
    // Gives time for delayed effects to appear: a missing player must neither crash a later frame
    // nor leave a tween running.
    Seconds(1.0f);
    EXPECT_EQ(Device().OneShotCount(), 0);
    EXPECT_EQ(engine.Tweens().ActiveCount(), 0u);
}

}  // namespace
