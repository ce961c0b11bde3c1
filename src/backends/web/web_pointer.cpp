/*
 * Turns mouse and touch events into one queue of pointer events in backing pixels. The mouse and
 * the fingers shut each other out: while one holds the press, a new press by the other is dropped,
 * and so are its moves and release. Deliver empties the queue into the engine in order of arrival.
 */
#include "backends/web/web_pointer.h"

void WebPointer::Push(PointerEventKind kind, const Vec3& at) {
    // Kept for Cancel, which comes without a position and reports the last one known.
    last_ = at;
    pending_.push_back({kind, at});
}

void WebPointer::MouseDown(float x, float y) {
    if (mouseDown_ || fingerDown_) return;
    mouseDown_ = true;
    Push(PointerEventKind::Down, ToPixels(x, y));
}

void WebPointer::MouseMove(float x, float y) {
    if (!mouseDown_) return;
    Push(PointerEventKind::Move, ToPixels(x, y));
}

void WebPointer::MouseUp(float x, float y) {
    if (!mouseDown_) return;
    mouseDown_ = false;
    Push(PointerEventKind::Up, ToPixels(x, y));
}

void WebPointer::TouchStart(long finger, float x, float y, bool multiTouch) {
    if ((fingerDown_ && !multiTouch) || mouseDown_) return;
    fingerDown_ = true;
    finger_ = finger;
    Push(PointerEventKind::Down, ToPixels(x, y));
}

void WebPointer::TouchMove(long finger, float x, float y, bool multiTouch) {
    if (!fingerDown_ || (finger != finger_ && !multiTouch)) return;
    Push(PointerEventKind::Move, ToPixels(x, y));
}

void WebPointer::TouchEnd(long finger, float x, float y, bool multiTouch) {
    if (!fingerDown_ || (finger != finger_ && !multiTouch)) return;
    fingerDown_ = false;
    Push(PointerEventKind::Up, ToPixels(x, y));
}

void WebPointer::Cancel() {
    if (!IsPressed()) return;
    mouseDown_ = fingerDown_ = false;
    // last_ is already in backing pixels and must not be scaled again.
    pending_.push_back({PointerEventKind::Cancel, last_});
}

void WebPointer::Deliver(PointerInput& input) {
    for (const PointerEvent& e : pending_) input.Push(e.kind, e.screen);
    pending_.clear();
}
