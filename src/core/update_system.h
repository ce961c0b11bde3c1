#pragma once
// UpdateSystem: the one component the engine calls every frame, fixed step and after
// frame; it forwards each call to the registered components in registration order.

#include <vector>

#include "core/register_system.h"
#include "core/singleton.h"

class UpdateSystem : public Singleton<UpdateSystem> {
public:
    UpdateSystem() { ReceiveFrameCalls(); }

    std::vector<Ref<RegisterSystem>> OnUpdates;
    std::vector<Ref<RegisterSystem>> OnFixedUpdates;
    std::vector<Ref<RegisterSystem>> OnLatedUpdates;
    int UpdateCount = 0;
    int FixedCount = 0;
    int LatedCount = 0;

    void RegisterUpdate(RegisterSystem* param);
    void RemoveUpdate(RegisterSystem* param);
    void RegisterFixedUpdate(RegisterSystem* param);
    void RemoveFixedUpdate(RegisterSystem* param);
    void RegisterLatedUpdate(RegisterSystem* param);
    void RemoveLatedUpdate(RegisterSystem* param);

    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
};
