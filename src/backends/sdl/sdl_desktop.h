#pragma once
// SdlDesktop: the window as the frame loop's host. It turns SDL events into the engine's
// pointer, keys into engine key codes (the window keeps full screen and quit) and window
// changes into screen sizes, and draws the engine's frame when it changed.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "backends/common/frame_loop.h"
#include "backends/sdl/desktop_window.h"
#include "backends/common/frame_change.h"
#include "backends/sdl/frame_renderer.h"
#include "backends/sdl/pointer_events.h"
#include "backends/sdl/pushed_event_wait.h"
#include "platform/render/draw_list.h"

class Engine;

class SdlDesktop final : public LoopHost {
public:
    // Opens the window (SDL's video subsystem must be up) and reports its pixel size to the
    // engine. Null, with the reason in error, when there is no window to be had.
    static std::unique_ptr<SdlDesktop> Open(Engine& engine, const WindowOptions& options, std::string& error);
    ~SdlDesktop() override;

    // ---- LoopHost
    double Now() override;
    bool PumpEvents() override;
    bool DrawFrame() override;
    void WaitForEvent(double seconds) override;
    void Sleep(double seconds) override;

    // Handles one event; false when it asks to quit.
    bool HandleEvent(const SDL_Event& event);
    // Called after every change of the engine's screen size (the content re-frames the table).
    std::function<void(Engine&)> onScreenResized;
    // Makes the loop wake from its sleep after this many seconds (from any thread's view,
    // a wake-up event).
    void WakeAfter(double seconds);
    // On the software renderer the engine's copy of an uploaded texture is freed after the
    // frame; a caller that reads the engine's textures itself (a rasteriser) keeps them.
    void KeepTexturePixels(bool keep) { keepTexturePixels_ = keep; }

    DesktopWindow& Window() { return *window_; }
    SdlFrameRenderer& Renderer() { return *renderer_; }
    const DrawList& LastDrawList() const { return list_; }
    // Time spent building the last draw list (the engine's part of drawing).
    double LastBuildSeconds() const { return lastBuildSeconds_; }
    // When the first frame was presented; the epoch while none has been.
    std::chrono::steady_clock::time_point FirstPresentTime() const { return firstPresent_; }

private:
    SdlDesktop(Engine& engine, std::unique_ptr<DesktopWindow> window);
    void RefreshSizes();
    void HandleWindowEvent(const SDL_WindowEvent& event);
    bool HandleKey(const SDL_KeyboardEvent& event);
    void Present();
    // SDL sleeps in the system until an event only on some video drivers, and only for a
    // shown window; elsewhere its wait polls every millisecond.
    bool WaitsNatively() const;
    void TellVisibility();

    Engine& engine_;
    std::unique_ptr<DesktopWindow> window_;
    std::unique_ptr<SdlFrameRenderer> renderer_;
    SdlPointerEvents pointer_;
    FrameChange change_;
    DrawList list_;
    WindowSizes sizes_;
    bool nativeWaitDriver_ = false;
    // A driver without devices (offscreen, dummy): the wait sleeps until an event is pushed.
    std::unique_ptr<PushedEventWait> pushedWait_;
    bool forceDraw_ = true;
    bool keepTexturePixels_ = false;
    bool quit_ = false;
    // What the window's events said; the game is seen when it is neither.
    bool minimized_ = false;
    bool hidden_ = false;
    bool backgrounded_ = false;
    double lastBuildSeconds_ = 0;
    std::chrono::steady_clock::time_point firstPresent_{};
    uint64_t counterStart_ = 0;
    double counterPeriod_ = 0;
};
