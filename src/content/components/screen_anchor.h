#pragma once
// ScreenAnchor: keeps a HUD node at its place relative to the screen's edges, in points,
// as the screen changes; optionally stretches the node's picture and hit area over the
// whole screen (a veil, a receiver that keeps taps off the table).

#include "core/register_system.h"
#include "platform/vec3.h"

namespace content {

class ScreenAnchor : public RegisterSystem {
public:
    // -1 the left (bottom) edge, 0 the middle, 1 the right (top) edge.
    float edgeX = 0;
    float edgeY = 0;
    Vec3 offset;  // points from that place
    // Covers the screen (or its width): the ImageView and ButtonView of the node take
    // the screen's size.
    bool stretch = false;
    bool stretchWidth = false;
    // Above 0: x is pulled in so a node this many points wide stays on the screen.
    float keepInsideWidth = 0;
    float keepInsideMargin = 8;

    void OnEnable() override;
    void OnUpdate() override;
    void Apply();

private:
    float seenHalfWidth_ = -1;
    float seenHalfHeight_ = -1;
};

ScreenAnchor* AnchorToScreen(class SceneNode* node, float edgeX, float edgeY, const Vec3& offset = {});
ScreenAnchor* StretchOverScreen(class SceneNode* node);

}  // namespace content
