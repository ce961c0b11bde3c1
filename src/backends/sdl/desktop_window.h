#pragma once
// DesktopWindow: the resizable "Quorvane" window and its renderer. The window is made
// high-density aware, so the game draws at the drawable size in pixels, which on such
// displays is larger than the window's size in window coordinates.

#include <functional>
#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;
struct Image;

struct WindowOptions {
    int width = 1280;   // window coordinates
    int height = 800;
    bool fullscreen = false;
    bool softwareRenderer = false;  // else accelerated when there is one
    bool hidden = false;            // tests and measurements
    const Image* icon = nullptr;    // the window's icon; null: the desktop's default
    std::string className;          // the desktop entry's name, for grouping; empty: SDL's
};

struct WindowSizes {
    int windowWidth = 0;
    int windowHeight = 0;
    int pixelWidth = 0;
    int pixelHeight = 0;
    bool operator==(const WindowSizes&) const = default;
};

class DesktopWindow {
public:
    // Needs SDL's video subsystem. Null, with the reason in error, when no window or no
    // renderer can be made.
    static std::unique_ptr<DesktopWindow> Open(const WindowOptions& options, std::string& error);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    SDL_Window* Window() const { return window_; }
    SDL_Renderer* Renderer() const { return renderer_; }
    // The window's size as it really is on the screen. A window system may leave a window
    // as it was where SDL assumes a change (full screen under an X server without a window
    // manager): the size the display reports then counts, and the frame is drawn into the
    // part of SDL's bigger surface that shows.
    WindowSizes Sizes() const;
    void ToggleFullscreen();
    // Where the display's own report of the window's size comes from (tests stand in for a
    // window system); it returns false when there is no such report. By default: the X
    // server, on X11.
    void SetDisplayedSizeSource(std::function<bool(int& width, int& height)> source) {
        displayedSize_ = std::move(source);
    }
    bool IsMinimized() const;
    // Seconds per refresh of the window's display (1/60 when it does not say).
    double RefreshSeconds() const;
    std::string RendererName() const;
    bool IsSoftware() const;

private:
    DesktopWindow(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {}
    SDL_Window* window_;
    SDL_Renderer* renderer_;
    std::function<bool(int&, int&)> displayedSize_;
};

// The sizes to lay out for, from SDL's window size and output size and, when the display
// reports one, the window's displayed size: the smaller wins, in pixels at SDL's ratio.
WindowSizes EffectiveSizes(int sdlWidth, int sdlHeight, int outputWidth, int outputHeight, bool displayed,
                           int displayedWidth, int displayedHeight);
