/*
 * Places a node from the screen camera's half sizes, and again when those change. Apply does all
 * the work and records the sizes it used; OnUpdate compares just these, so a field changed later
 * shows only after the next Apply. The two helpers at the end add the component and fill in its
 * fields.
 */
#include "content/components/screen_anchor.h"

#include <algorithm>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/scene_node.h"
#include "platform/ui/button_view.h"
#include "platform/ui/image_view.h"

namespace content {

namespace {
// A little more than the screen, so no edge shows through at a fractional size.
constexpr float kStretchMargin = 4.0f;
}  // namespace

void ScreenAnchor::OnEnable() {
    RegisterSystem::OnEnable();
    Apply();
}

void ScreenAnchor::OnUpdate() {
    const Camera& camera = GetEngine().ScreenCamera();
    if (camera.HalfWidth() != seenHalfWidth_ || camera.halfHeight != seenHalfHeight_) Apply();
}

void ScreenAnchor::Apply() {
    SceneNode* node = Node();
    if (!node) return;
    const Camera& camera = GetEngine().ScreenCamera();
    seenHalfWidth_ = camera.HalfWidth();
    seenHalfHeight_ = camera.halfHeight;
    const Vec3 local = node->LocalPosition();
    float x = edgeX * seenHalfWidth_ + offset.x;
    if (keepInsideWidth > 0) {
        // With a half width of 180, a margin of 8 and a node 100 wide the limit is 122, so x = 150
        // becomes 122. The floor of 0 keeps the clamp's bounds in order and centres a node too
        // wide to fit.
        const float limit = std::max(0.0f, seenHalfWidth_ - keepInsideMargin - keepInsideWidth * 0.5f);
        x = std::clamp(x, -limit, limit);
    }
    node->SetLocalPosition({x, edgeY * seenHalfHeight_ + offset.y, local.z});
    if (!stretch && !stretchWidth) return;
    const float width = 2 * seenHalfWidth_ + kStretchMargin;
    // With stretchWidth alone the height stays as it was.
    auto resize = [&](Vec3& size) { size = {width, stretch ? 2 * seenHalfHeight_ + kStretchMargin : size.y, 0}; };
    if (auto* image = node->GetComponent<ImageView>()) resize(image->size);
    if (auto* button = node->GetComponent<ButtonView>()) resize(button->size);
}

ScreenAnchor* AnchorToScreen(SceneNode* node, float edgeX, float edgeY, const Vec3& offset) {
    auto* anchor = node->AddComponent<ScreenAnchor>();
    anchor->edgeX = edgeX;
    anchor->edgeY = edgeY;
    anchor->offset = offset;
    return anchor;
}

ScreenAnchor* StretchOverScreen(SceneNode* node) {
    auto* anchor = node->AddComponent<ScreenAnchor>();
    anchor->stretch = true;
    return anchor;
}

}  // namespace content
