#pragma once
// BlurEffect: while enabled, everything drawn before its node is shown blurred.

#include "platform/scene_component.h"

class BlurEffect : public SceneComponent {
public:
    bool enabled = false;
    float strength = 1.0f;
    void SetBlurEnabled(bool on) { enabled = on; }
    bool IsBlurEnabled() const { return enabled; }
};
