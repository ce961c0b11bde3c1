#pragma once
// GhostHalo: a soft glow that follows the hint's ghost card and fades with it, so the
// ghost shows even where it lies on its own card (an ace bound for a foundation). It
// follows after the frame's tweens, so it is never a glide frame behind the ghost.

#include "core/register_system.h"
#include "platform/object.h"

class ImageView;

namespace content {

class GhostHalo : public RegisterSystem {
public:
    GhostHalo() {
        IsRegisterUpdateSystem = false;
        IsReigisterLateUpdateSystem = true;
    }
    Ref<ImageView> ghost;
    float strength = 0.9f;
    void OnEnable() override;
    void OnLateUpdate() override;
};

}  // namespace content
