/*
 * Sources hold their own play state and report each change to the engine's audio device, which
 * reads the state back from the source. One-shots go straight to the device and leave the source's
 * clip and play state untouched. The recorder stores these same reports as a list of calls for
 * later checks.
 */
#include "platform/audio/audio.h"

#include <algorithm>

#include "platform/engine.h"

SoundSource::~SoundSource() = default;

void SoundSource::Changed() {
    // Without a node the new state is kept but not reported.
    if (Node()) GetEngine().Audio().SourceChanged(*this);
}

void SoundSource::SetClip(const SoundClip* c) {
    // Setting the same clip again does not interrupt it; a different one stops play until Play is
    // called.
    if (clip == c) return;
    clip = c;
    playing_ = false;
    Changed();
}

void SoundSource::Play() {
    // With no clip the source stays stopped. The report goes out even if it was already playing.
    playing_ = clip != nullptr;
    Changed();
}

void SoundSource::Stop() {
    playing_ = false;
    Changed();
}

void SoundSource::PlayOneShot(const SoundClip* c, float volumeScale) {
    if (!c || !Node()) return;
    GetEngine().Audio().PlayOneShot(*this, *c, volumeScale);
}

void SoundSource::SetVolume(float v) {
    // Clamped before the comparison, so 1.5 on a source at full volume becomes 1 and reports
    // nothing.
    v = std::clamp(v, 0.0f, 1.0f);
    if (v == volume_) return;
    volume_ = v;
    Changed();
}

void SoundSource::SetMute(bool m) {
    if (m == mute_) return;
    mute_ = m;
    Changed();
}

void SoundSource::SetLoop(bool l) {
    if (l == loop) return;
    loop = l;
    Changed();
}

void SoundSource::OnDestroy() {
    if (Node()) GetEngine().Audio().SourceDestroyed(*this);
}

void AudioRecorder::SourceChanged(const SoundSource& s) {
    calls.push_back({Call::Kind::Changed, s.Slot(), s.clip ? s.clip->name : std::string(), s.Volume(), s.Mute(),
                     s.IsPlaying(), s.loop});
}

void AudioRecorder::PlayOneShot(const SoundSource& s, const SoundClip& clip, float volumeScale) {
    // Records the product of both volumes: a source at 0.5 with a scale of 0.5 gives 0.25. Mute is
    // kept apart and does not zero it.
    calls.push_back({Call::Kind::OneShot, s.Slot(), clip.name, s.Volume() * volumeScale, s.Mute(), true, false});
}

void AudioRecorder::SourceDestroyed(const SoundSource& s) {
    calls.push_back({Call::Kind::Destroyed, s.Slot(), {}, 0, false, false, false});
}

int AudioRecorder::OneShotCount(const std::string& clipName) const {
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const Call& c) {
        // An empty name counts the one-shots of every clip.
        return c.kind == Call::Kind::OneShot && (clipName.empty() || c.clip == clipName);
    }));
}

AudioRecorder& InstallAudioRecorder(Engine& engine) {
    auto recorder = std::make_unique<AudioRecorder>();
    // Taken before the move empties the pointer; the recorder itself stays where it is.
    AudioRecorder& installed = *recorder;
    engine.SetAudio(std::move(recorder));
    return installed;
}
