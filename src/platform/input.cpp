#include "platform/input.h"

#include <cmath>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/scene_component.h"
#include "platform/scene_node.h"
#include "platform/ui/fade_group.h"

// Sections: hit testing; the gesture (press, move, release, cancel); delivery.

namespace {
// Below this, a faded subtree counts as gone for the pointer.
constexpr float kMinHitAlpha = 0.01f;

float OwnAlpha(const SceneNode& node) {
    float alpha = 1.0f;
    for (int i = 0; i < node.ComponentCount(); ++i) {
        auto* group = dynamic_cast<FadeGroup*>(node.Component(i));
        if (!group || !group->IsActiveAndEnabled() || group->IsPendingDestroy()) continue;
        const float a = group->GetAlpha();
        alpha *= a > 1 ? 1 : (a >= 0 ? a : 0);  // also turns NaN into transparent
    }
    return alpha;
}

// Top-most first: a node's later children (and their subtrees) draw above its earlier
// ones, and all of them above the node's own components.
SceneComponent* TopReceiverIn(SceneNode& node, const Vec3& point, float parentAlpha) {
    if (!node.ActiveSelf() || node.IsPendingDestroy()) return nullptr;
    // Alphas only multiply down the tree, so a faded node hides its whole subtree.
    const float alpha = parentAlpha * OwnAlpha(node);
    if (alpha < kMinHitAlpha) return nullptr;
    for (int i = node.ChildCount() - 1; i >= 0; --i)
        if (SceneComponent* hit = TopReceiverIn(*node.Child(i), point, alpha)) return hit;
    for (int i = node.ComponentCount() - 1; i >= 0; --i) {
        SceneComponent* c = node.Component(i);
        if (!c->IsActiveAndEnabled() || c->IsPendingDestroy()) continue;
        const PointerReceiver* receiver = c->AsPointerReceiver();
        if (!receiver || !receiver->BlocksPointer()) continue;
        if (receiver->HitTest(point)) return c;
    }
    return nullptr;
}
}  // namespace

// ---- hit testing

Vec3 PointerInput::ToSpace(RenderSpace space, const Vec3& screenPixels) const {
    Camera& camera = space == RenderSpace::Screen ? engine_.ScreenCamera() : engine_.WorldCamera();
    return camera.ScreenToWorld(screenPixels);
}

SceneComponent* PointerInput::ReceiverAt(const Vec3& screenPixels) const {
    // The screen's UI lies over the table whatever the root order.
    for (RenderSpace space : {RenderSpace::Screen, RenderSpace::World}) {
        const Vec3 point = ToSpace(space, screenPixels);
        for (int i = engine_.RootCount() - 1; i >= 0; --i) {
            SceneNode* root = engine_.Root(i);
            if (root->renderSpace != space) continue;
            if (SceneComponent* hit = TopReceiverIn(*root, point, 1.0f)) return hit;
        }
    }
    return nullptr;
}

bool PointerInput::IsPointerOver(SceneComponent& receiver) const {
    const PointerReceiver* r = receiver.AsPointerReceiver();
    if (!r || !receiver.Node()) return false;
    return r->HitTest(ToSpace(receiver.Node()->Space(), position_));
}

bool PointerInput::RectangleHit(const SceneNode& node, const Vec3& size, const Vec3& point) {
    const Vec3 center = node.Position();
    const Vec3 scale = node.WorldScale();
    const float halfWidth = std::fabs(size.x * scale.x) * 0.5f;
    const float halfHeight = std::fabs(size.y * scale.y) * 0.5f;
    return std::fabs(point.x - center.x) <= halfWidth && std::fabs(point.y - center.y) <= halfHeight;
}

// ---- the gesture

void PointerInput::Push(PointerEventKind kind, const Vec3& screenPixels) { queue_.push_back({kind, screenPixels}); }

void PointerInput::ProcessEvents() {
    // Only what was queued before this frame: a handler that pushes more waits a frame,
    // so a handler cannot keep the input step busy for ever.
    for (size_t n = queue_.size(); n > 0 && !queue_.empty(); --n) {
        const PointerEvent e = queue_.front();
        queue_.pop_front();
        Handle(e);
    }
}

void PointerInput::Handle(const PointerEvent& e) {
    switch (e.kind) {
        case PointerEventKind::Down: Press(e.screen); break;
        case PointerEventKind::Move: Move(e.screen); break;
        case PointerEventKind::Up: Release(e.screen); break;
        case PointerEventKind::Cancel:
            position_ = e.screen;
            Cancel();
            break;
    }
}

void PointerInput::Press(const Vec3& screen) {
    // A second press without a release (a lost up event): the old gesture ends unclicked.
    if (down_) Cancel();
    position_ = screen;
    downPosition_ = screen;
    down_ = true;
    dragging_ = false;
    pressed_ = ReceiverAt(screen);
    Deliver(&PointerReceiver::HandlePointerDown);
}

void PointerInput::Move(const Vec3& screen) {
    position_ = screen;
    if (!down_) return;
    if (!dragging_) {
        const float threshold = dragThresholdPixels;
        // Squared, so a move of exactly the threshold stays a tap without rounding doubts.
        if ((screen - downPosition_).SqrMagnitude() <= threshold * threshold) return;
        dragging_ = true;
        // The drag begins at the press: a receiver that takes hold there keeps its grip
        // point, and the drag below brings it the whole way to the pointer.
        position_ = downPosition_;
        Deliver(&PointerReceiver::HandleBeginDrag);
        position_ = screen;
    }
    Deliver(&PointerReceiver::HandleDrag);
}

void PointerInput::Release(const Vec3& screen) {
    if (!down_) {
        position_ = screen;
        return;
    }
    // The release point may differ from the last move the backend sent; treat it as one
    // more move so a drag ends where the pointer let go.
    if (screen != position_) Move(screen);
    down_ = false;
    if (dragging_) Deliver(&PointerReceiver::HandleEndDrag);
    Deliver(&PointerReceiver::HandleClick);
    EndGesture();
}

void PointerInput::Cancel() {
    if (down_ && dragging_) Deliver(&PointerReceiver::HandleEndDrag);
    EndGesture();
}

void PointerInput::EndGesture() {
    down_ = false;
    dragging_ = false;
    pressed_.Reset();
}

// ---- delivery

void PointerInput::Deliver(void (PointerReceiver::*handler)()) {
    // A receiver destroyed, deactivated or disabled since the press hears nothing more.
    SceneComponent* component = pressed_.GetAlive();
    if (!component || !component->IsActiveAndEnabled()) return;
    PointerReceiver* receiver = component->AsPointerReceiver();
    if (!receiver) return;
    Engine::Guard("input", [&] { (receiver->*handler)(); }, component);
}
