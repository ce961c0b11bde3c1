#include "backends/sdl/desktop_run.h"

#include "backends/sdl/window_identity.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "backends/common/frame_loop.h"
#include "backends/sdl/mixer_audio_device.h"
#include "backends/sdl/sdl_desktop.h"
#include "platform/audio/audio.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace {
void NoWindow(const std::string& reason) {
    std::fprintf(stderr,
                 "quorvane: %s\n"
                 "There is no display to open the window on. To draw a frame without one, run\n"
                 "  quorvane --screenshot frame.png\n",
                 reason.c_str());
}

// SDL falls back to a video driver without a screen when it finds no display; a window
// there would run unseen. Only someone who asks for such a driver gets it.
bool HasNoScreen() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0)) return false;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return !asked || SDL_strcasestr(asked, driver) == nullptr;
}

// SDL's video subsystem for the length of the run.
class SdlVideo {
public:
    SdlVideo() : ok_(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) == 0) {}
    ~SdlVideo() {
        if (ok_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
    }
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;
    bool Ok() const { return ok_; }

private:
    bool ok_;
};
}  // namespace

int RunDesktop(Engine& engine, const DesktopOptions& options, const AppHooks& app) {
    SDL_SetHint(SDL_HINT_APP_NAME, "Quorvane");
    SetWindowClassName(options.window.className);
    // Mouse events must not come again as touches: the pointer would see each press twice.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // A card game need not keep the screen awake: the screen saver may run.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SdlVideo video;
    if (!video.Ok()) {
        NoWindow(std::string("cannot start the video system: ") + SDL_GetError());
        return 1;
    }
    if (HasNoScreen()) {
        NoWindow("no display found");
        return 1;
    }
    std::string error;
    std::unique_ptr<SdlDesktop> desktop = SdlDesktop::Open(engine, options.window, error);
    if (!desktop) {
        NoWindow(error);
        return 1;
    }
    Log::Info("Drawing with the " + desktop->Window().RendererName() + " renderer");
    if (options.mute)
        engine.SetAudio(std::make_unique<SilentAudioDevice>());
    else
        engine.SetAudio(MixerAudioDevice::Open());

    if (app.start && !app.start(engine)) {
        std::fprintf(stderr, "quorvane: the game could not start (see the log above)\n");
        return 1;
    }
    desktop->onScreenResized = app.screenResized;

    FrameLoop loop(engine, *desktop, desktop->Window().RefreshSeconds());
    while (loop.RunOnce())
        if (options.afterPass && !options.afterPass(loop, *desktop)) break;

    // The sound card closes with the run; sources that outlive it talk to a silent device.
    engine.SetAudio(std::make_unique<SilentAudioDevice>());
    return 0;
}
