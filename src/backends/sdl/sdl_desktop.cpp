#include "backends/sdl/sdl_desktop.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <string>
#include <thread>

#include "backends/sdl/sdl_keys.h"
#include "platform/memory_release.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/tween.h"

namespace {
// The event that only wakes the loop.
Uint32 WakeEventType() {
    static const Uint32 type = SDL_RegisterEvents(1);
    return type;
}

Uint32 PushWake(Uint32, void*) {
    SDL_Event e{};
    e.type = WakeEventType();
    SDL_PushEvent(&e);
    return 0;  // once
}
}  // namespace

std::unique_ptr<SdlDesktop> SdlDesktop::Open(Engine& engine, const WindowOptions& options, std::string& error) {
    auto window = DesktopWindow::Open(options, error);
    if (!window) return nullptr;
    return std::unique_ptr<SdlDesktop>(new SdlDesktop(engine, std::move(window)));
}

SdlDesktop::SdlDesktop(Engine& engine, std::unique_ptr<DesktopWindow> window)
    : engine_(engine), window_(std::move(window)) {
    renderer_ = std::make_unique<SdlFrameRenderer>(window_->Renderer());
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver ? driver : "";
    nativeWaitDriver_ = name == "x11" || name == "wayland" || name == "windows" || name == "cocoa";
    if (name == "offscreen" || name == "dummy") pushedWait_ = std::make_unique<PushedEventWait>();
    counterStart_ = SDL_GetPerformanceCounter();
    counterPeriod_ = 1.0 / static_cast<double>(SDL_GetPerformanceFrequency());
    sizes_ = window_->Sizes();
    pointer_.SetWindowSize(sizes_.windowWidth, sizes_.windowHeight, sizes_.pixelWidth, sizes_.pixelHeight);
    engine_.SetScreenSize(sizes_.pixelWidth, sizes_.pixelHeight);
}

SdlDesktop::~SdlDesktop() {
    renderer_.reset();  // its textures go before the renderer they belong to
}

double SdlDesktop::Now() { return static_cast<double>(SDL_GetPerformanceCounter() - counterStart_) * counterPeriod_; }

void SdlDesktop::RefreshSizes() {
    const WindowSizes now = window_->Sizes();
    if (now == sizes_) return;
    const bool pixelsChanged = now.pixelWidth != sizes_.pixelWidth || now.pixelHeight != sizes_.pixelHeight;
    sizes_ = now;
    pointer_.SetWindowSize(sizes_.windowWidth, sizes_.windowHeight, sizes_.pixelWidth, sizes_.pixelHeight);
    forceDraw_ = true;
    if (!pixelsChanged || sizes_.pixelWidth <= 0 || sizes_.pixelHeight <= 0) return;
    engine_.SetScreenSize(sizes_.pixelWidth, sizes_.pixelHeight);
    if (onScreenResized) Engine::Guard("screen resize", [this] { onScreenResized(engine_); });
}

void SdlDesktop::HandleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        // SDL reports no resize to the size it had assumed already (a window manager
        // carrying out full screen late), but the uncovered window is drawn again.
        case SDL_WINDOWEVENT_EXPOSED:
            RefreshSizes();
            forceDraw_ = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED: pointer_.Cancel(engine_.Input()); break;
        default: break;
    }
    // A window created hidden (tests, measurements) still plays: only these events say
    // the player can no longer see it.
    switch (event.event) {
        case SDL_WINDOWEVENT_MINIMIZED: minimized_ = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: minimized_ = false; break;
        case SDL_WINDOWEVENT_HIDDEN: hidden_ = true; break;
        case SDL_WINDOWEVENT_SHOWN: hidden_ = false; break;
        default: return;
    }
    TellVisibility();
}

void SdlDesktop::TellVisibility() { engine_.Lifecycle().SetVisible(!minimized_ && !hidden_ && !backgrounded_); }

bool SdlDesktop::HandleKey(const SDL_KeyboardEvent& event) {
    if (event.repeat) return true;
    switch (WindowKeyFor(event.keysym.sym, event.keysym.mod)) {
        case WindowKey::Quit: return false;
        case WindowKey::ToggleFullscreen:
            window_->ToggleFullscreen();
            // Laid out for the size the window has now, whatever the window system made of it.
            RefreshSizes();
            return true;
        case WindowKey::None: break;
    }
    const KeyPress press = TranslateKey(event.keysym.sym, event.keysym.mod);
    if (press.key != Key::None) engine_.Keys().Press(press);
    return true;
}

bool SdlDesktop::HandleEvent(const SDL_Event& event) {
    if (pointer_.Handle(event, engine_.Input())) return true;
    switch (event.type) {
        case SDL_QUIT: return false;
        case SDL_KEYDOWN: return HandleKey(event.key);
        case SDL_WINDOWEVENT: HandleWindowEvent(event.window); return true;
        // Phones and tablets: the system may end a program in the background unasked.
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
            backgrounded_ = event.type == SDL_APP_WILLENTERBACKGROUND;
            TellVisibility();
            return true;
        case SDL_APP_TERMINATING: engine_.Lifecycle().Quit(); return true;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            renderer_->ResetDeviceObjects();
            forceDraw_ = true;
            return true;
        default: return true;
    }
}

bool SdlDesktop::PumpEvents() {
    SDL_Event event;
    while (!quit_ && SDL_PollEvent(&event))
        if (!HandleEvent(event)) quit_ = true;
    return !quit_;
}

bool SdlDesktop::DrawFrame() {
    if (window_->IsMinimized()) {
        forceDraw_ = true;  // drawn again when it comes back
        return false;
    }
    const double start = Now();
    BuildDrawList(engine_, list_);
    lastBuildSeconds_ = Now() - start;
    const FrameDifference diff = change_.Update(list_, sizes_.pixelWidth, sizes_.pixelHeight);
    const bool texturesCurrent = renderer_->Textures().IsCurrentFor(list_, engine_.Textures());
    if (!forceDraw_ && texturesCurrent && diff.kind == FrameDifference::Kind::None) return false;
    if (!forceDraw_ && texturesCurrent && diff.kind == FrameDifference::Kind::Region)
        renderer_->DrawRegion(list_, engine_.Textures(), diff.region, diff.unchangedIndices,
                              engine_.Tweens().ActiveCount() > 0 || engine_.FrameWanted());
    else
        renderer_->Draw(list_, engine_.Textures());
    // Pictures arrive in bulk (start-up, a redraw after a resize): once the renderer holds
    // them, the freed pixels go back to the system.
    if (!keepTexturePixels_ && renderer_->KeepsTexturesItself() &&
        renderer_->Textures().ReleaseUploadedPixels(engine_.Textures()) > 0)
        ReleaseFreedMemory();
    forceDraw_ = false;
    Present();
    if (firstPresent_ == std::chrono::steady_clock::time_point{}) firstPresent_ = std::chrono::steady_clock::now();
    return true;
}

void SdlDesktop::Present() {
    // SDL's software renderer draws into the window's surface and presents it whole; a
    // frame drawn again in a region is shown again only there.
    const PixelRect& region = renderer_->LastRegion();
    if (renderer_->LastWasRegion() && renderer_->KeepsTexturesItself() && !region.Empty() &&
        SDL_RenderFlush(window_->Renderer()) == 0) {
        const SDL_Rect rect{region.x, region.y, region.width, region.height};
        if (SDL_UpdateWindowSurfaceRects(window_->Window(), &rect, 1) == 0) return;
    }
    SDL_RenderPresent(window_->Renderer());
}

bool SdlDesktop::WaitsNatively() const {
    if (!nativeWaitDriver_) return false;
    const Uint32 flags = SDL_GetWindowFlags(window_->Window());
    return (flags & SDL_WINDOW_SHOWN) && !(flags & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED));
}

void SdlDesktop::WaitForEvent(double seconds) {
    constexpr double kDayMs = 24.0 * 3600 * 1000;
    if (WaitsNatively()) {
        if (seconds < 0)
            SDL_WaitEvent(nullptr);
        else
            SDL_WaitEventTimeout(nullptr, static_cast<int>(std::fmin(std::ceil(seconds * 1000.0), kDayMs)));
        return;
    }
    if (pushedWait_) {
        SDL_PumpEvents();
        pushedWait_->Wait(seconds);
        return;
    }
    // SDL's own wait would poll every millisecond here; slices cost far less and still
    // answer input within one.
    constexpr double kSlice = 0.02;
    const double end = Now() + seconds;
    for (;;) {
        SDL_PumpEvents();
        if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return;
        const double left = seconds < 0 ? kSlice : end - Now();
        if (left <= 0) return;
        Sleep(std::fmin(left, kSlice));
    }
}

void SdlDesktop::Sleep(double seconds) {
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(std::fmin(seconds, 1.0)));
}

void SdlDesktop::WakeAfter(double seconds) {
    WakeEventType();  // registered here, on the loop's thread, not in the timer's
    const double ms = std::fmax(1.0, std::ceil(seconds * 1000.0));
    SDL_AddTimer(static_cast<Uint32>(std::fmin(ms, 24.0 * 3600 * 1000)), PushWake, nullptr);
}
