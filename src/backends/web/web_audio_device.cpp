/*
 * Turns reports about sound sources into calls on the page's audio script. SourceChanged compares
 * a report with the state last sent for that source and picks start, update or stop. The page
 * knows sources and clips by integer ids, handed out here and looked up by object address. ClipId
 * sends a clip's samples before its id is used, so the page has the buffer by the time a start or
 * one-shot names it, unless the clip is empty.
 */
#include "backends/web/web_audio_device.h"

#include <emscripten.h>

// The page's side: window.quorvaneAudio (web/page/audio.js) owns the context and the nodes.
EM_JS(int, quorvane_audio_available, (), { return (window.quorvaneAudio && window.quorvaneAudio.available()) ? 1 : 0; });
// The pointer is a byte address while HEAP16 is indexed in 16-bit elements, hence the shift:
// address 4096 with count 100 covers elements 2048 to 2147. The subarray is a view of the heap,
// not a copy.
EM_JS(void, quorvane_audio_clip, (int id, const int16_t* samples, int count, int channels, int rate), {
    window.quorvaneAudio.clip(id, HEAP16.subarray(samples >> 1, (samples >> 1) + count), channels, rate);
});
EM_JS(void, quorvane_audio_start, (int source, int clip, int loop, double gain), {
    window.quorvaneAudio.start(source, clip, loop != 0, gain);
});
EM_JS(void, quorvane_audio_update, (int source, int loop, double gain), {
    window.quorvaneAudio.update(source, loop != 0, gain);
});
EM_JS(void, quorvane_audio_stop, (int source), { window.quorvaneAudio.stop(source); });
EM_JS(void, quorvane_audio_one_shot, (int clip, double gain), { window.quorvaneAudio.oneShot(clip, gain); });
EM_JS(void, quorvane_audio_forget, (int source), { window.quorvaneAudio.forget(source); });

bool WebAudioDevice::Available() { return quorvane_audio_available() != 0; }

WebAudioDevice::WebAudioDevice() = default;

WebAudioDevice::~WebAudioDevice() {
    for (const auto& [source, state] : sources_) quorvane_audio_forget(state.id);
}

int WebAudioDevice::ClipId(const SoundClip& clip) {
    // A clip seen for the first time gets an entry with id 0, which means unassigned, since real
    // ids start at 1.
    ClipState& state = clips_[&clip];
    if (state.id == 0) state.id = nextClip_++;
    if (state.data != clip.samples.data() || state.count != clip.samples.size()) {
        state.data = clip.samples.data();
        state.count = clip.samples.size();
        // An empty clip still gets an id, but no buffer is sent for it.
        if (!clip.samples.empty())
            quorvane_audio_clip(state.id, clip.samples.data(), static_cast<int>(clip.samples.size()), clip.channels,
                                clip.sampleRate);
    }
    return state.id;
}

void WebAudioDevice::SourceChanged(const SoundSource& source) {
    auto it = sources_.find(&source);
    // A source that has not played yet gets no entry for being silent. One that stops keeps its
    // entry and id, and with playing cleared its next report counts as a start.
    if (!source.IsPlaying() || !source.clip) {
        if (it == sources_.end()) return;
        if (it->second.playing) quorvane_audio_stop(it->second.id);
        it->second.playing = false;
        it->second.clip = source.clip;
        return;
    }
    if (it == sources_.end()) it = sources_.emplace(&source, SourceState{nextSource_++}).first;
    SourceState& state = it->second;
    // Play() again changes nothing the source reports, so a report with nothing changed
    // is a Play: the clip starts over. Anything else only moves the gain or the loop.
    const bool sameClip = state.playing && state.clip == source.clip;
    const bool unchanged = sameClip && state.loop == source.loop && state.volume == source.Volume() &&
                           state.mute == source.Mute();
    // Take a clip playing at volume 0.5: a report of 0.4 differs, so it only updates the gain; a
    // second report of 0.4 matches everything and restarts the clip.
    const bool start = !sameClip || unchanged;
    state.clip = source.clip;
    state.loop = source.loop;
    state.volume = source.Volume();
    state.mute = source.Mute();
    state.playing = true;
    // Mute is sent as zero gain rather than a stop, so the clip keeps its position and is heard
    // again on unmute.
    const double gain = state.mute ? 0.0 : state.volume;
    if (start)
        quorvane_audio_start(state.id, ClipId(*source.clip), state.loop ? 1 : 0, gain);
    else
        quorvane_audio_update(state.id, state.loop ? 1 : 0, gain);
}

void WebAudioDevice::PlayOneShot(const SoundSource& source, const SoundClip& clip, float volumeScale) {
    // A muted one-shot is dropped altogether; unmuting later does not bring it in halfway.
    if (source.Mute()) return;
    quorvane_audio_one_shot(ClipId(clip), static_cast<double>(source.Volume() * volumeScale));
}

void WebAudioDevice::SourceDestroyed(const SoundSource& source) {
    auto it = sources_.find(&source);
    if (it == sources_.end()) return;
    quorvane_audio_forget(it->second.id);
    // Entries are keyed by address, so a later source placed at the same address must not find
    // this one's state.
    sources_.erase(it);
}
