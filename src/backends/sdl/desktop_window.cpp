#include "backends/sdl/desktop_window.h"

#include "backends/sdl/window_identity.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/log.h"

namespace {
// True when the accelerated renderer is OpenGL drawn by the processor (Mesa's llvmpipe
// and its kin, on machines without a graphics card). SDL's own software renderer is then
// the better choice: it keeps frames and draws again only what changed, and it does not
// load a compiler and its hundred megabytes.
bool IsSoftwareOpenGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0)
        return false;
    if (!SDL_GL_GetCurrentContext()) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
    if (!name) return false;
    const std::string text(reinterpret_cast<const char*>(name));
    return text.find("llvmpipe") != std::string::npos || text.find("softpipe") != std::string::npos ||
           text.find("Software Rasterizer") != std::string::npos;
}

// True when the window's display offers OpenGL only through the processor: an X server
// with no direct rendering (no DRI3 or DRI2, no NVIDIA GLX), as Xvfb, a virtual machine's
// server or a remote one. Asked before an OpenGL renderer is made: once made and given up,
// Mesa, its compiler and its threads would stay loaded for the life of the program.
bool DisplayHasOnlySoftwareOpenGl(SDL_Window* window) {
#ifdef QUORVANE_HAVE_X11
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display)
        return false;
    for (const char* extension : {"DRI3", "DRI2", "NV-GLX"}) {
        int opcode = 0, event = 0, error = 0;
        if (XQueryExtension(info.info.x11.display, extension, &opcode, &event, &error)) return false;
    }
    return true;
#else
    (void)window;
    return false;
#endif
}

// The window's size as the X server has it; false off X11.
bool XDisplayedSize(SDL_Window* window, int& width, int& height) {
#ifdef QUORVANE_HAVE_X11
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display) return false;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes)) return false;
    width = attributes.width;
    height = attributes.height;
    return true;
#else
    (void)window, (void)width, (void)height;
    return false;
#endif
}

SDL_Window* MakeWindow(const WindowOptions& options) {
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    SDL_Window* window = SDL_CreateWindow("Quorvane", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                          options.height, flags);
    if (window) SDL_SetWindowMinimumSize(window, 240, 240);
    if (window && options.icon) SetWindowIcon(window, *options.icon);
    return window;
}
}  // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::Open(const WindowOptions& options, std::string& error) {
    SDL_Window* window = MakeWindow(options);
    if (!window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_Renderer* renderer = nullptr;
    // Without a display there is no graphics card to gain from, only Mesa's to load.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool noDisplay = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    const bool softwareOpenGl = !options.softwareRenderer && !noDisplay && DisplayHasOnlySoftwareOpenGl(window);
    if (softwareOpenGl) Log::Info("The display draws OpenGL with the processor: drawing with SDL's own renderer");
    if (!options.softwareRenderer && !noDisplay && !softwareOpenGl) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (renderer && IsSoftwareOpenGl(renderer)) {
            // A window that had an OpenGL renderer is made again for the software one.
            SDL_DestroyRenderer(renderer);
            SDL_DestroyWindow(window);
            renderer = nullptr;
            window = MakeWindow(options);
            if (!window) {
                error = std::string("cannot open a window: ") + SDL_GetError();
                return nullptr;
            }
        }
    }
    if (!renderer) {
        // SDL would otherwise put an OpenGL texture behind the software renderer's surface.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        error = std::string("cannot make a renderer: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        return nullptr;
    }
    return std::unique_ptr<DesktopWindow>(new DesktopWindow(window, renderer));
}

DesktopWindow::~DesktopWindow() {
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
}

WindowSizes EffectiveSizes(int sdlWidth, int sdlHeight, int outputWidth, int outputHeight, bool displayed,
                           int displayedWidth, int displayedHeight) {
    WindowSizes s{sdlWidth, sdlHeight, outputWidth, outputHeight};
    if (!displayed || displayedWidth <= 0 || displayedHeight <= 0 || sdlWidth <= 0 || sdlHeight <= 0) return s;
    if (displayedWidth >= sdlWidth && displayedHeight >= sdlHeight) return s;
    s.windowWidth = std::min(sdlWidth, displayedWidth);
    s.windowHeight = std::min(sdlHeight, displayedHeight);
    s.pixelWidth = std::min(outputWidth, static_cast<int>(std::lround(static_cast<double>(s.windowWidth) *
                                                                        outputWidth / sdlWidth)));
    s.pixelHeight = std::min(outputHeight, static_cast<int>(std::lround(static_cast<double>(s.windowHeight) *
                                                                          outputHeight / sdlHeight)));
    return s;
}

WindowSizes DesktopWindow::Sizes() const {
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    if (target) SDL_SetRenderTarget(renderer_, nullptr);
    if (SDL_GetRendererOutputSize(renderer_, &pw, &ph) != 0) {
        pw = w;
        ph = h;
    }
    if (target) SDL_SetRenderTarget(renderer_, target);
    int dw = 0, dh = 0;
    const bool displayed = displayedSize_ ? displayedSize_(dw, dh) : XDisplayedSize(window_, dw, dh);
    return EffectiveSizes(w, h, pw, ph, displayed, dw, dh);
}

void DesktopWindow::ToggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool DesktopWindow::IsMinimized() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0; }

double DesktopWindow::RefreshSeconds() const {
    SDL_DisplayMode mode;
    if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate >= 24 && mode.refresh_rate <= 480)
        return 1.0 / mode.refresh_rate;
    return 1.0 / 60.0;
}

std::string DesktopWindow::RendererName() const {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name) return "unknown";
    return info.name;
}

bool DesktopWindow::IsSoftware() const {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}
