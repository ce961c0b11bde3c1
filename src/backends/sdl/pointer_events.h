#pragma once
// SdlPointerEvents: turns SDL mouse and touch events into the engine's one pointer.
//
// Mouse positions come in window coordinates and are scaled to drawable pixels (they
// differ on high-density displays); finger positions come normalised to the window. Only
// the left button counts, motion only while pressed (hovering has no meaning in the game
// and would wake the loop for nothing). The mouse events SDL makes up from touches are
// dropped, so a tap is not seen twice. With multi-touch off, the first finger is the
// pointer until it lifts and other fingers are ignored.

#include <SDL.h>

#include "platform/vec3.h"

class PointerInput;

class SdlPointerEvents {
public:
    // The window's size in window coordinates and its drawable size in pixels.
    void SetWindowSize(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);

    // Passes one event on to the pointer; true when it was a mouse or touch event (used or
    // dropped), false for any other event.
    bool Handle(const SDL_Event& event, PointerInput& input);
    // The window lost the focus mid-gesture: the press ends without a release.
    void Cancel(PointerInput& input);

    bool IsPressed() const { return mouseDown_ || fingerDown_; }

private:
    Vec3 FromWindow(int x, int y) const;
    Vec3 FromFinger(float x, float y) const;
    bool HandleMouse(const SDL_Event& event, PointerInput& input);
    bool HandleFinger(const SDL_Event& event, PointerInput& input);

    float scaleX_ = 1;
    float scaleY_ = 1;
    int pixelWidth_ = 1;
    int pixelHeight_ = 1;
    bool mouseDown_ = false;
    bool fingerDown_ = false;
    SDL_TouchID touch_ = 0;
    SDL_FingerID finger_ = 0;
    Vec3 last_;
};
