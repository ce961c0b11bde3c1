#pragma once
// MeshView: a background surface showing a material (for us, a sprite drawn at start-up).

#include "platform/render/texture.h"
#include "platform/scene_component.h"

using Material = Sprite;

class MeshView : public SceneComponent {
public:
    const Material* material = nullptr;
    Vec3 size{10, 10, 0};
    void SetMaterial(const Material* m) { material = m; }
    const Material* GetMaterial() const { return material; }
};
