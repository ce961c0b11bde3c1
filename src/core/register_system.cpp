#include "core/register_system.h"

#include "core/update_system.h"

void RegisterSystem::OnEnable() {
    // The scenes create the dispatcher before anything that registers with it; without one
    // there is nothing to register with.
    UpdateSystem* dispatcher = UpdateSystem::Instance();
    if (!dispatcher) return;
    if (IsRegisterUpdateSystem) dispatcher->RegisterUpdate(this);
    if (IsRegisterFixedUpdateSystem) dispatcher->RegisterFixedUpdate(this);
    if (IsReigisterLateUpdateSystem) dispatcher->RegisterLatedUpdate(this);
}

void RegisterSystem::OnDisable() {
    UpdateSystem* dispatcher = UpdateSystem::Instance();
    if (!dispatcher) return;
    if (IsRegisterUpdateSystem) dispatcher->RemoveUpdate(this);
    if (IsRegisterFixedUpdateSystem) dispatcher->RemoveFixedUpdate(this);
    if (IsReigisterLateUpdateSystem) dispatcher->RemoveLatedUpdate(this);
}
