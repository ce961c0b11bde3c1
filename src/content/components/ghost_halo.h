#pragma once
// GhostHalo: a soft glow that follows the hint's ghost card and fades with it, so the
// ghost shows even where it lies on its own card (an ace bound for a foundation).

#include "core/register_system.h"
#include "platform/object.h"

class ImageView;

namespace content {

class GhostHalo : public RegisterSystem {
public:
    Ref<ImageView> ghost;
    float strength = 0.9f;
    void OnEnable() override;
    void OnUpdate() override;
};

}  // namespace content
