#pragma once
// ImageView: a sprite drawn as a rectangle centred on its node.

#include "platform/render/image.h"
#include "platform/render/texture.h"
#include "platform/scene_component.h"

class ImageView : public SceneComponent {
public:
    const Sprite* sprite = nullptr;  // null: a plain rectangle of the colour
    Vec3 size{1, 1, 0};              // width and height in the node's units
    Color color = Color::White();
    // Horizontal fill from the left: 1 draws the whole sprite, 0.5 its left half.
    float fillAmount = 1.0f;

    void SetSprite(const Sprite* s) { sprite = s; }
    const Sprite* GetSprite() const { return sprite; }
    void SetAlpha(float a) { color.a = a; }
};
