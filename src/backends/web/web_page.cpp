/*
 * Joins a browser page to the engine: Emscripten's C callbacks get the page back from their data
 * pointer and pass sizes, pointer events, keys, visibility and context loss to its methods. Open
 * makes the WebGL context and takes the first size, and Start then registers the events. Pointer
 * events are only queued and the loop woken; the loop calls back for DeliverInput and DrawFrame
 * when it runs a frame. Two flags tie the handlers to DrawFrame: forceDraw_ makes the next frame a
 * whole one, and lost_ stops drawing until a context has been made again.
 */
#include "backends/web/web_page.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "backends/common/frame_change.h"
#include "backends/web/pixel_release.h"
#include "backends/web/web_keys.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/key_input.h"
#include "platform/log.h"
#include "platform/render/texture.h"

namespace {
// Each registration passes the WebPage itself as its data, so the page must stay at one address
// while callbacks can arrive.
WebPage* Page(void* data) { return static_cast<WebPage*>(data); }

// ---- callbacks: the canvas fills the window at its top left, so client positions are
// canvas positions.
EM_BOOL OnResize(int, const EmscriptenUiEvent*, void* data) {
    Page(data)->RefreshSize();
    return EM_FALSE;
}

EM_BOOL OnOrientation(int, const EmscriptenOrientationChangeEvent*, void* data) {
    Page(data)->RefreshSize();
    return EM_FALSE;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* data) {
    WebPage& page = *Page(data);
    // A move's button field does not tell of a press, so only down and up are held to the main
    // button, 0.
    if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    const auto x = static_cast<float>(e->clientX), y = static_cast<float>(e->clientY);
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN: page.Pointer().MouseDown(x, y); break;
        case EMSCRIPTEN_EVENT_MOUSEUP: page.Pointer().MouseUp(x, y); break;
        default:
            // A mouse that merely hovers is left to the page and wakes no frame.
            if (!page.Pointer().IsPressed()) return EM_FALSE;
            page.Pointer().MouseMove(x, y);
            break;
    }
    page.PointerArrived();
    return EM_TRUE;
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* data) {
    WebPage& page = *Page(data);
    const bool multi = page.MultiTouch();
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The list holds the other fingers on the screen too; only those this event is about
        // count.
        if (!t.isChanged) continue;
        const auto x = static_cast<float>(t.clientX), y = static_cast<float>(t.clientY);
        switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART: page.Pointer().TouchStart(t.identifier, x, y, multi); break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE: page.Pointer().TouchMove(t.identifier, x, y, multi); break;
            case EMSCRIPTEN_EVENT_TOUCHEND: page.Pointer().TouchEnd(t.identifier, x, y, multi); break;
            // A cancelled touch ends the whole gesture. A second changed finger in the same event
            // does nothing more, since Cancel returns when nothing is pressed.
            default: page.Pointer().Cancel(); break;
        }
    }
    page.PointerArrived();
    return EM_TRUE;  // no scrolling, no zoom, no mouse events made up from the touch
}

EM_BOOL OnKey(int, const EmscriptenKeyboardEvent* e, void* data) {
    // A held key counts as one press; its repeats stay with the browser.
    if (e->repeat) return EM_FALSE;
    KeyPress press;
    press.key = KeyForWeb(e->key, e->code);
    press.shift = e->shiftKey;
    // The Command key of a Mac arrives as metaKey, so Command+Z and Ctrl+Z are the same press.
    press.control = e->ctrlKey || e->metaKey;
    press.alt = e->altKey;
    return Page(data)->HandleKey(press) ? EM_TRUE : EM_FALSE;
}

EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void* data) {
    // Without focus the release may never arrive. Cancel only queues its event, so PointerArrived
    // has to wake the loop to deliver it.
    Page(data)->Pointer().Cancel();
    Page(data)->PointerArrived();
    return EM_FALSE;
}

EM_BOOL OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* e, void* data) {
    Page(data)->OnVisibility(e->hidden != 0);
    return EM_FALSE;
}

EM_BOOL OnLost(int, const void*, void* data) {
    Page(data)->OnContextLost();
    return EM_TRUE;  // prevents the default: the browser may give the context back
}

EM_BOOL OnRestored(int, const void*, void* data) {
    Page(data)->OnContextRestored();
    return EM_TRUE;
}

EM_BOOL OnAnimationFrame(double, void* data) {
    Page(data)->CountAnimationFrame();
    Page(data)->Loop().OnFrame();
    return EM_FALSE;  // one frame; the loop asks again when it needs one
}

void OnTimer(void* data) { Page(data)->Loop().OnTimer(); }

}  // namespace

std::unique_ptr<WebPage> WebPage::Open(Engine& engine, const WebPageOptions& options, std::string& error) {
    std::unique_ptr<WebPage> page(new WebPage(engine, options));
    if (!page->MakeContext(error)) return nullptr;
    // The caller cannot have set onScreenResized yet, so the first size reaches the engine without
    // that callback. A new size also wakes the loop, so a frame can already be pending when Start
    // runs.
    page->RefreshSize();
    return page;
}

// The loop gets *this before the page is fully built, which works because its constructor only
// stores the reference.
WebPage::WebPage(Engine& engine, const WebPageOptions& options)
    : engine_(engine), options_(options), loop_(engine, *this), lifecycle_(engine.Lifecycle()) {}

WebPage::~WebPage() {
    // A timer left running would call OnTimer with a pointer to a destroyed page.
    CancelWake();
    if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

// Tries WebGL 2, then WebGL 1. context_ and glVersion_ are set only after the shaders are built;
// each failure fills error, and a context already made is destroyed again.
bool WebPage::MakeContext(std::string& error) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = EM_FALSE;
    // The renderer draws commands in list order and uses neither a depth nor a stencil buffer.
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.premultipliedAlpha = EM_FALSE;
    attributes.preserveDrawingBuffer = EM_TRUE;  // so a frame can be drawn again in one region
    attributes.majorVersion = 2;
    int context = emscripten_webgl_create_context(options_.canvas.c_str(), &attributes);
    if (context <= 0) {
        attributes.majorVersion = 1;
        context = emscripten_webgl_create_context(options_.canvas.c_str(), &attributes);
    }
    if (context <= 0) {
        error = "this browser cannot draw with WebGL";
        return false;
    }
    // GL calls go to the current context, so this must come before the extension check and
    // renderer_.Create.
    emscripten_webgl_make_context_current(context);
    // WebGL 1 draws 32-bit indices only with this extension.
    if (attributes.majorVersion == 1 && !emscripten_webgl_enable_extension(context, "OES_element_index_uint")) {
        emscripten_webgl_destroy_context(context);
        error = "this browser's WebGL cannot draw 32-bit indices";
        return false;
    }
    if (!renderer_.Create()) {
        emscripten_webgl_destroy_context(context);
        error = "WebGL could not make the game's shaders";
        return false;
    }
    context_ = context;
    glVersion_ = attributes.majorVersion;
    Log::Info(std::string("Drawing with WebGL ") + (attributes.majorVersion == 2 ? "2" : "1"));
    return true;
}

// Apart from Start because OnContextRestored needs it again; the handlers on the window and the
// document are set once, in Start.
void WebPage::RegisterCanvasEvents() {
    const char* canvas = options_.canvas.c_str();
    emscripten_set_mousedown_callback(canvas, this, EM_FALSE, OnMouse);
    emscripten_set_touchstart_callback(canvas, this, EM_FALSE, OnTouch);
    emscripten_set_touchmove_callback(canvas, this, EM_FALSE, OnTouch);
    emscripten_set_touchend_callback(canvas, this, EM_FALSE, OnTouch);
    emscripten_set_touchcancel_callback(canvas, this, EM_FALSE, OnTouch);
    emscripten_set_webglcontextlost_callback(canvas, this, EM_FALSE, OnLost);
    emscripten_set_webglcontextrestored_callback(canvas, this, EM_FALSE, OnRestored);
}

void WebPage::Start() {
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnResize);
    emscripten_set_orientationchange_callback(this, EM_FALSE, OnOrientation);
    RegisterCanvasEvents();
    // Moves and the release are followed outside the canvas too, so a drag can end anywhere.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnKey);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnBlur);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, OnVisibilityChange);
    lifecycle_.Listen();
    EmscriptenVisibilityChangeEvent visibility;
    // A page opened in a background tab gets no change event for that, so the state is asked for.
    // The loop must know before loop_.Start, whose request then does nothing until the page is
    // shown.
    if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS && visibility.hidden)
        OnVisibility(true);
    loop_.Start();
}

double WebPage::Now() { return emscripten_get_now() / 1000.0; }

void WebPage::RequestFrame() { emscripten_request_animation_frame(OnAnimationFrame, this); }

void WebPage::WakeAfter(double seconds) {
    CancelWake();
    // Rounded up so the timer does not fire before the work is due: 0.0163 s is 16.3 ms and
    // becomes 17. Work due sooner than 1 ms waits 1 ms.
    timer_ = emscripten_set_timeout(OnTimer, std::max(1.0, std::ceil(seconds * 1000.0)), this);
}

void WebPage::CancelWake() {
    // The id may belong to a timer that has already fired, as OnTimer does not reset it; clearing
    // such an id does nothing.
    if (timer_) emscripten_clear_timeout(timer_);
    timer_ = 0;
}

void WebPage::DeliverInput() { pointer_.Deliver(engine_.Input()); }

void WebPage::PointerArrived() {
    // An event that the pointer ignored, such as a second finger's without multi-touch, leaves
    // nothing pending and costs no frame.
    if (pointer_.HasPending()) loop_.Wake();
}

bool WebPage::MultiTouch() const { return engine_.Input().multiTouchEnabled; }

bool WebPage::HandleKey(const KeyPress& press) {
    if (press.key == Key::None) return false;
    // The browser keeps its own shortcuts (reload, full screen, its menus).
    if (press.alt || (press.control && press.key != Key::Z) || press.key == Key::F5 || press.key == Key::F11 ||
        press.key == Key::F12)
        return false;
    // Keys are handed over at once, while pointer events wait in their queue for DeliverInput. Of
    // the presses with control only Z gets here.
    engine_.Keys().Press(press);
    loop_.Wake();
    return true;
}

void WebPage::RefreshSize() {
    double cssWidth = 0, cssHeight = 0;
    // A canvas that is not laid out has no size; the last good size and scale are kept until a
    // later event.
    if (emscripten_get_element_css_size(options_.canvas.c_str(), &cssWidth, &cssHeight) != EMSCRIPTEN_RESULT_SUCCESS ||
        cssWidth <= 0 || cssHeight <= 0)
        return;
    double ratio = std::max(0.5, emscripten_get_device_pixel_ratio());
    if (options_.maxBackingPixels > 0) {
        // The pixel count grows with the square of the ratio, hence the root. A canvas of 1000 x
        // 800 at ratio 2 needs 3,200,000 pixels; with a limit of 800,000 the ratio is multiplied
        // by sqrt(0.25) = 0.5, which gives 1000 x 800.
        const double pixels = cssWidth * cssHeight * ratio * ratio;
        if (pixels > static_cast<double>(options_.maxBackingPixels))
            ratio *= std::sqrt(static_cast<double>(options_.maxBackingPixels) / pixels);
    }
    const int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    const int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    pixelRatio_ = ratio;
    // Taken from the rounded size, not from ratio, so the edges match: 333 CSS pixels at 1.5
    // become 500, and x = 333 maps to 500. It is set before the return below because the CSS size
    // can change while the backing size stays.
    pointer_.SetScale(static_cast<float>(width / cssWidth), static_cast<float>(height / cssHeight));
    if (width == backingWidth_ && height == backingHeight_) return;
    backingWidth_ = width;
    backingHeight_ = height;
    // Setting a canvas's size clears it even when the size is the same, so equal sizes return
    // above and a new one sets forceDraw_.
    emscripten_set_canvas_element_size(options_.canvas.c_str(), width, height);
    engine_.SetScreenSize(width, height);
    if (onScreenResized) Engine::Guard("screen resize", [this] { onScreenResized(engine_); });
    forceDraw_ = true;
    loop_.Wake();
}

void WebPage::OnVisibility(bool hidden) {
    if (hidden) {
        // The loop runs no steps while hidden, so the cancelled press is delivered here at once;
        // otherwise the engine would see the pointer held until the page came back.
        pointer_.Cancel();
        DeliverInput();
    }
    loop_.SetHidden(hidden);
    // The game keeps its game in progress here, before the browser may end the page.
    lifecycle_.DocumentHidden(hidden);
}

void WebPage::OnContextLost() {
    Log::Warning("The WebGL context was lost; the game waits for it to come back");
    lost_ = true;
    // The GL names died with the context, so the renderer forgets them without deleting.
    renderer_.Lose();
}

void WebPage::OnContextRestored() {
    // The old context's objects are gone: a fresh context on the same canvas, and every
    // texture uploaded again from the engine's pixels.
    if (context_ > 0) emscripten_webgl_destroy_context(context_);
    // Cleared first, so that if MakeContext fails the destructor does not destroy the old context
    // again and DrawFrame has nothing to draw to.
    context_ = 0;
    std::string error;
    const bool made = MakeContext(error);
    // Destroying a context takes every handler off its canvas with it.
    RegisterCanvasEvents();
    if (!made) {
        // lost_ stays true here: the loop can still step the engine, but DrawFrame returns false.
        Log::Error("WebGL could not be restored: " + error);
        return;
    }
    lost_ = false;
    ++restores_;
    if (onRedrawNeeded && RedrawableWithoutPixels(engine_.Textures()))
        Engine::Guard("art redraw", [this] { onRedrawNeeded(engine_); });
    forceDraw_ = true;
    loop_.Wake();
}

bool WebPage::DrawFrame() {
    // Reset first, so a frame that returns early adds no old build time to the loop's count of
    // game work.
    lastBuildSeconds_ = 0;
    if (lost_ || context_ <= 0) return false;
    const double start = Now();
    BuildDrawList(engine_, list_);
    lastBuildSeconds_ = Now() - start;
    // Asked before the hand-over below, because a texture uploaded there no longer counts as
    // missing and a change in a picture alone could go undrawn.
    const bool texturesChanged = renderer_.NeedsUploads(list_, engine_.Textures());
    // New art goes to WebGL at once and leaves the heap (pixel_release.h).
    pixelsReleased_ += HandOverRedrawable(engine_.Textures(), renderer_);
    // Update runs even when a whole frame is forced, so the comparison sees each list that is
    // built.
    const FrameDifference diff = change_.Update(list_, backingWidth_, backingHeight_);
    const bool whole = forceDraw_ || texturesChanged;
    if (!whole && diff.kind == FrameDifference::Kind::None) return false;
    // The canvas keeps its last frame: a change in one region (the clock's digits) is
    // drawn again only there.
    const PixelRect* region = !whole && diff.kind == FrameDifference::Kind::Region ? &diff.region : nullptr;
    renderer_.Draw(list_, engine_.Textures(), backingWidth_, backingHeight_, region);
    forceDraw_ = false;
    // A negative time means that nothing has been drawn yet, so onFirstFrame runs once, after a
    // real draw.
    if (firstDraw_ < 0) {
        firstDraw_ = Now();
        if (onFirstFrame) Engine::Guard("first frame", onFirstFrame);
    }
    return true;
}
