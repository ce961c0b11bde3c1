#pragma once
// FadeGroup: an alpha applied to the whole subtree of its node. While it is (almost)
// transparent, nothing under it takes the pointer.

#include "platform/scene_component.h"

class FadeGroup : public SceneComponent {
public:
    float alpha = 1.0f;
    float GetAlpha() const { return alpha; }
    void SetAlpha(float a) { alpha = a < 0 ? 0 : (a > 1 ? 1 : a); }
};
