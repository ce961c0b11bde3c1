/*
 * Forwards a component's requests to the engine, which it reaches through its node. Routines and
 * named calls are registered with the component as their owner. Apart from SetEnabled and
 * DebugName, the calls here need node_ to be set, so a constructor cannot make them.
 */
#include "platform/scene_component.h"

#include "platform/engine.h"
#include "platform/scene_node.h"

SceneComponent::~SceneComponent() = default;

Engine& SceneComponent::GetEngine() const { return node_->GetEngine(); }

void SceneComponent::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before the component is attached only the flag is stored.
    if (node_) GetEngine().RefreshActivation(node_);
}

void SceneComponent::Destroy() { GetEngine().QueueDestroy(this); }

std::string SceneComponent::DebugName() const { return node_ ? node_->Path() : std::string("(detached)"); }

RoutineHandle SceneComponent::StartRoutine(TimedRoutine routine) {
    return GetEngine().Routines().Run(this, std::move(routine));
}

void SceneComponent::StopRoutine(RoutineHandle handle) { GetEngine().Routines().Kill(handle); }

void SceneComponent::Invoke(const std::string& name, float delay, std::function<void()> call) {
    GetEngine().Calls().Schedule(this, name, delay, 0, std::move(call));
}

void SceneComponent::InvokeRepeating(const std::string& name, float delay, float period, std::function<void()> call) {
    GetEngine().Calls().Schedule(this, name, delay, period, std::move(call));
}

void SceneComponent::CancelInvoke(const std::string& name) { GetEngine().Calls().Cancel(this, name); }
void SceneComponent::CancelInvoke() { GetEngine().Calls().CancelAll(this); }
// Names are looked up per component, so two components may use the same one.
bool SceneComponent::IsInvoking(const std::string& name) const { return GetEngine().Calls().IsScheduled(this, name); }
