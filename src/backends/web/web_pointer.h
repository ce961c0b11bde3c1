#pragma once
// WebPointer: the page's mouse and touches as the engine's one pointer. The first finger
// is the pointer, as on the desktop; further fingers are ignored while it is down (or all
// drive it, when the engine has multi-touch on). Positions arrive in CSS pixels of the
// canvas and are scaled to its backing pixels. Events are held until the loop hands them
// to the engine, so a frame that catches up on time slept sees them after that time.

#include <vector>

#include "platform/input.h"
#include "platform/vec3.h"

class WebPointer {
public:
    // CSS pixels of the canvas to its backing pixels.
    void SetScale(float x, float y) {
        scaleX_ = x;
        scaleY_ = y;
    }

    // ---- from the page's events (CSS pixels relative to the canvas)
    void MouseDown(float x, float y);
    void MouseMove(float x, float y);
    void MouseUp(float x, float y);
    void TouchStart(long finger, float x, float y, bool multiTouch);
    void TouchMove(long finger, float x, float y, bool multiTouch);
    void TouchEnd(long finger, float x, float y, bool multiTouch);
    // The page lost the pointer (hidden, focus gone, touch cancelled).
    void Cancel();

    bool HasPending() const { return !pending_.empty(); }
    void Deliver(PointerInput& input);
    bool IsPressed() const { return mouseDown_ || fingerDown_; }

private:
    Vec3 ToPixels(float x, float y) const { return {x * scaleX_, y * scaleY_, 0}; }
    void Push(PointerEventKind kind, const Vec3& at);

    float scaleX_ = 1, scaleY_ = 1;
    bool mouseDown_ = false;
    bool fingerDown_ = false;
    long finger_ = 0;
    Vec3 last_;
    std::vector<PointerEvent> pending_;
};
