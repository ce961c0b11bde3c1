#pragma once
// WebPage: the game in the page's canvas. It opens WebGL on the canvas, turns the page's
// events into the engine's pointer, key codes and screen sizes, keeps the canvas's backing
// store at its CSS size times the device's pixel ratio (so the table is sharp), draws the
// engine's frame when it changed, and runs the loop on the browser's callbacks. A lost
// WebGL context is made again, with every texture, when the browser gives it back.

#include <functional>
#include <memory>
#include <string>

#include "backends/common/frame_change.h"
#include "backends/web/page_lifecycle.h"
#include "backends/web/web_loop.h"
#include "backends/web/web_pointer.h"
#include "backends/web/webgl_renderer.h"
#include "platform/key_input.h"
#include "platform/render/draw_list.h"

class Engine;

struct WebPageOptions {
    std::string canvas = "#canvas";
    // The backing store is held to this many pixels (0: none); its CSS size stays, so the
    // table is drawn a little softer on a screen denser than that, and takes less memory.
    long maxBackingPixels = 0;
};

class WebPage final : public WebLoopHost {
public:
    // Opens WebGL on the canvas; null with the reason in error when the browser has none.
    static std::unique_ptr<WebPage> Open(Engine& engine, const WebPageOptions& options, std::string& error);
    ~WebPage() override;

    // Registers the page's events and asks for the first frame.
    void Start();

    // Called after every change of the engine's screen size (the content re-frames the table).
    std::function<void(Engine&)> onScreenResized;
    // Called once, after the first frame is drawn (the page's own loading indicator goes).
    std::function<void()> onFirstFrame;
    // Called when a context comes back and pictures whose pixels were freed after their
    // upload must be drawn again (the art).
    std::function<void(Engine&)> onRedrawNeeded;

    WebLoop& Loop() { return loop_; }
    const WebLoop& Loop() const { return loop_; }
    const DrawList& LastDrawList() const { return list_; }
    int BackingWidth() const { return backingWidth_; }
    int BackingHeight() const { return backingHeight_; }
    double PixelRatio() const { return pixelRatio_; }
    bool ContextLost() const { return lost_; }
    int WebGlVersion() const { return glVersion_; }
    uint64_t ContextRestores() const { return restores_; }
    uint64_t PixelsReleased() const { return pixelsReleased_; }
    double FirstDrawTime() const { return firstDraw_; }  // Now() of the first frame drawn; < 0: none
    double LastBuildSeconds() const override { return lastBuildSeconds_; }
    // Animation frames the page asked the browser for and got.
    uint64_t AnimationFrames() const { return animationFrames_; }
    void CountAnimationFrame() { ++animationFrames_; }

    // ---- WebLoopHost
    double Now() override;
    void RequestFrame() override;
    void WakeAfter(double seconds) override;
    void CancelWake() override;
    void DeliverInput() override;
    bool DrawFrame() override;
    void Invalidate() override { forceDraw_ = true; }

    // ---- the page's events (public for the C callbacks)
    void RefreshSize();
    void OnContextLost();
    void OnContextRestored();
    void OnVisibility(bool hidden);
    WebPointer& Pointer() { return pointer_; }
    void PointerArrived();
    bool MultiTouch() const;
    // Hands a key to the engine; false for keys left to the browser.
    bool HandleKey(const KeyPress& press);

private:
    WebPage(Engine& engine, const WebPageOptions& options);
    bool MakeContext(std::string& error);
    void RegisterCanvasEvents();

    Engine& engine_;
    WebPageOptions options_;
    WebLoop loop_;
    PageLifecycle lifecycle_;  // seen, hidden, left: to the engine's lifecycle
    WebPointer pointer_;
    WebGlRenderer renderer_;
    DrawList list_;
    FrameChange change_;  // what the list shows that the frame on screen does not
    int context_ = 0;
    bool lost_ = false;
    int glVersion_ = 0;
    bool forceDraw_ = true;
    uint64_t restores_ = 0;
    uint64_t pixelsReleased_ = 0;
    int backingWidth_ = 0;
    int backingHeight_ = 0;
    double pixelRatio_ = 1;
    long timer_ = 0;
    double firstDraw_ = -1;
    uint64_t animationFrames_ = 0;
    double lastBuildSeconds_ = 0;
};
