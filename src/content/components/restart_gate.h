#pragma once
// RestartGate: the banner's restart control looks dimmed while the restart is still
// locked (the first 4 seconds of the banner) and lights up once it is allowed.

#include "core/register_system.h"

namespace content {

class RestartGate : public RegisterSystem {
public:
    float lockedAlpha = 0.4f;
    void OnEnable() override;
    void OnUpdate() override;
};

}  // namespace content
