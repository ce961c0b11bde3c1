#include "platform/ui/button_view.h"

#include "platform/engine.h"
#include "platform/scene_node.h"

bool ButtonView::HitTest(const Vec3& point) const {
    return Node() && PointerInput::RectangleHit(*Node(), size, point);
}

void ButtonView::HandleClick() {
    // A tap counts wherever it lifts (it moved less than the drag threshold, so a shaky
    // finger on a small button still presses it); after a drag the pointer must come back
    // over the button, so sliding off it is the way to change one's mind.
    PointerInput& input = GetEngine().Input();
    if (input.IsDragging() && !input.IsPointerOver(*this)) return;
    Press();
}

void ButtonView::Press() {
    if (!interactable || !onClick) return;
    // A copy: the command may rebind the button while it runs.
    const std::function<void()> command = onClick;
    Engine::Guard("button", command, this);
}
