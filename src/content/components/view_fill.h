#pragma once
// ViewFill: a table background that covers whatever the world camera shows.

#include "core/register_system.h"

namespace content {

class ViewFill : public RegisterSystem {
public:
    void OnEnable() override;
    void OnUpdate() override;
    void Apply();

private:
    float seenHalfHeight_ = -1, seenHalfWidth_ = -1, seenX_ = 0, seenY_ = 0;
};

}  // namespace content
