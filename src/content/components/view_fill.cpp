/*
 * Keeps a node centred on the world camera and its mesh a little larger than the view. OnUpdate
 * compares the camera with the values Apply last recorded, so a still camera costs no resizing.
 */
#include "content/components/view_fill.h"

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/scene_node.h"
#include "platform/ui/mesh_view.h"

namespace content {

namespace {
constexpr float kMargin = 0.5f;  // world units beyond every edge
}

void ViewFill::OnEnable() {
    RegisterSystem::OnEnable();
    Apply();
}

void ViewFill::OnUpdate() {
    const Camera& c = GetEngine().WorldCamera();
    if (c.halfHeight != seenHalfHeight_ || c.HalfWidth() != seenHalfWidth_ || c.center.x != seenX_ ||
        c.center.y != seenY_)
        Apply();
}

void ViewFill::Apply() {
    SceneNode* node = Node();
    if (!node) return;
    const Camera& c = GetEngine().WorldCamera();
    seenHalfHeight_ = c.halfHeight;
    seenHalfWidth_ = c.HalfWidth();
    seenX_ = c.center.x;
    seenY_ = c.center.y;
    // The node keeps its own z, and so its depth.
    node->SetPosition({c.center.x, c.center.y, node->Position().z});
    // A half height of 5 gives a mesh 11 high.
    if (auto* mesh = node->GetComponent<MeshView>())
        mesh->size = {2 * seenHalfWidth_ + 2 * kMargin, 2 * seenHalfHeight_ + 2 * kMargin, 0};
}

}  // namespace content
