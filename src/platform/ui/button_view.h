#pragma once
// ButtonView: a rectangle that runs its bound command when pressed and released on it.

#include <functional>

#include "platform/input.h"
#include "platform/scene_component.h"

class ButtonView : public SceneComponent, public PointerReceiver {
public:
    std::function<void()> onClick;  // the bound command; may be empty
    Vec3 size{1, 1, 0};             // hit rectangle in the node's units, centred
    bool interactable = true;
    // Reached by Tab; false for a layer that only catches taps (a veil, a blocker).
    bool tabStop = true;

    PointerReceiver* AsPointerReceiver() override { return this; }
    bool HitTest(const Vec3& point) const override;
    void HandleClick() override;
    // A press counts when it is released over the button.
    void HandleEndDrag() override {}
    // Runs the command as a press would.
    void Press();
};
