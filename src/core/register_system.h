#pragma once
// RegisterSystem: a component that receives its per-frame, fixed-step and after-frame
// calls through the dispatcher (UpdateSystem) instead of from the engine.

#include "platform/scene_component.h"

class RegisterSystem : public SceneComponent {
public:
    RegisterSystem() : IsRegisterUpdateSystem(true) {}

    bool IsRegisterUpdateSystem;
    bool IsRegisterFixedUpdateSystem = false;
    bool IsReigisterLateUpdateSystem = false;

    void OnEnable() override;
    void OnDisable() override;
    virtual void OnUpdate() {}
    virtual void OnFixedUpdate() {}
    virtual void OnLateUpdate() {}
};
