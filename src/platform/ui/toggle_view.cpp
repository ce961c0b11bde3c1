#include "platform/ui/toggle_view.h"

#include "platform/engine.h"
#include "platform/scene_node.h"

void ToggleView::SetIsOn(bool on) {
    if (isOn_ == on) return;
    SetIsOnWithoutNotify(on);
    // By index and by copy: a listener may add listeners while we call them.
    const size_t count = listeners_.size();
    for (size_t i = 0; i < count; ++i) {
        const std::function<void(bool)> listener = listeners_[i];
        if (listener) Engine::Guard("toggle", [&] { listener(on); }, this);
    }
}

void ToggleView::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowState();
}

void ToggleView::ShowState() {
    if (SceneNode* node = onGraphic.Get()) node->SetActive(isOn_);
    if (SceneNode* node = offGraphic.Get()) node->SetActive(!isOn_);
}

bool ToggleView::HitTest(const Vec3& point) const {
    return Node() && PointerInput::RectangleHit(*Node(), size, point);
}

void ToggleView::HandleClick() {
    if (!interactable) return;
    // The same rule as a button: a tap flips it, a drag only when released over it.
    PointerInput& input = GetEngine().Input();
    if (input.IsDragging() && !input.IsPointerOver(*this)) return;
    SetIsOn(!isOn_);
}
