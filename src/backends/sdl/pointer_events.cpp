/*
 * Merges the mouse and the fingers into one pointer measured in output pixels. Each event is first
 * scaled from its own units, then passed on as a down, move or up if it belongs to the press under
 * way. The last position is remembered so that a cancelled press can be reported where it was.
 */
#include "backends/sdl/pointer_events.h"

#include "platform/input.h"

void SdlPointerEvents::SetWindowSize(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
    pixelWidth_ = pixelWidth > 0 ? pixelWidth : 1;
    pixelHeight_ = pixelHeight > 0 ? pixelHeight : 1;
    // A window 800 wide with 1600 pixels gives a scale of 2, so x = 100 becomes 200. A size of
    // zero or less falls back to 1.
    scaleX_ = windowWidth > 0 ? static_cast<float>(pixelWidth_) / windowWidth : 1.0f;
    scaleY_ = windowHeight > 0 ? static_cast<float>(pixelHeight_) / windowHeight : 1.0f;
}

Vec3 SdlPointerEvents::FromWindow(int x, int y) const { return {x * scaleX_, y * scaleY_, 0}; }

// SDL gives finger positions as fractions of the window: 0.5 of 1600 pixels is 800.
Vec3 SdlPointerEvents::FromFinger(float x, float y) const { return {x * pixelWidth_, y * pixelHeight_, 0}; }

// True means the event is of a pointer kind, even when it was ignored.
bool SdlPointerEvents::Handle(const SDL_Event& event, PointerInput& input) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION: return HandleMouse(event, input);
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: return HandleFinger(event, input);
        default: return false;
    }
}

bool SdlPointerEvents::HandleMouse(const SDL_Event& event, PointerInput& input) {
    if (event.type == SDL_MOUSEMOTION) {
        // SDL also reports touches as mouse events under this id; taking them would count a touch
        // twice. Movement with no button held is dropped.
        if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return true;
        last_ = FromWindow(event.motion.x, event.motion.y);
        input.PointerMove(last_);
        return true;
    }
    const SDL_MouseButtonEvent& b = event.button;
    if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) return true;
    last_ = FromWindow(b.x, b.y);
    if (event.type == SDL_MOUSEBUTTONDOWN) {
        if (mouseDown_) return true;
        mouseDown_ = true;
        input.PointerDown(last_);
    } else if (mouseDown_) {
        mouseDown_ = false;
        input.PointerUp(last_);
    }
    return true;
}

bool SdlPointerEvents::HandleFinger(const SDL_Event& event, PointerInput& input) {
    const SDL_TouchFingerEvent& f = event.tfinger;
    const bool isPointerFinger = fingerDown_ && f.touchId == touch_ && f.fingerId == finger_;
    // With multi-touch on, every finger drives the one pointer.
    const bool follow = isPointerFinger || input.multiTouchEnabled;
    const Vec3 at = FromFinger(f.x, f.y);
    switch (event.type) {
        case SDL_FINGERDOWN:
            // Without multi-touch, the first finger owns the pointer until it lifts. With it, a
            // newly placed finger takes over and sends another down.
            if (fingerDown_ && !input.multiTouchEnabled) return true;
            fingerDown_ = true;
            touch_ = f.touchId;
            finger_ = f.fingerId;
            last_ = at;
            input.PointerDown(at);
            return true;
        case SDL_FINGERMOTION:
            if (!follow || !fingerDown_) return true;
            last_ = at;
            input.PointerMove(at);
            return true;
        default:  // SDL_FINGERUP
            if (!follow || !fingerDown_) return true;
            fingerDown_ = false;
            last_ = at;
            input.PointerUp(at);
            return true;
    }
}

void SdlPointerEvents::Cancel(PointerInput& input) {
    if (!IsPressed()) return;
    // Both flags are cleared, so the release that comes later sends no PointerUp.
    mouseDown_ = fingerDown_ = false;
    input.Push(PointerEventKind::Cancel, last_);
}
