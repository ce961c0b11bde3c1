#include "platform/scene_component.h"

#include "platform/engine.h"
#include "platform/scene_node.h"

SceneComponent::~SceneComponent() = default;

void SceneComponent::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (node_) Engine::Get().RefreshActivation(node_);
}

void SceneComponent::Destroy() { Engine::Get().QueueDestroy(this); }

std::string SceneComponent::DebugName() const { return node_ ? node_->Path() : std::string("(detached)"); }

RoutineHandle SceneComponent::StartRoutine(TimedRoutine routine) {
    return Engine::Get().Routines().Run(this, std::move(routine));
}

void SceneComponent::StopRoutine(RoutineHandle handle) { Engine::Get().Routines().Kill(handle); }

void SceneComponent::Invoke(const std::string& name, float delay, std::function<void()> call) {
    Engine::Get().Calls().Schedule(this, name, delay, 0, std::move(call));
}

void SceneComponent::InvokeRepeating(const std::string& name, float delay, float period, std::function<void()> call) {
    Engine::Get().Calls().Schedule(this, name, delay, period, std::move(call));
}

void SceneComponent::CancelInvoke(const std::string& name) { Engine::Get().Calls().Cancel(this, name); }
void SceneComponent::CancelInvoke() { Engine::Get().Calls().CancelAll(this); }
bool SceneComponent::IsInvoking(const std::string& name) const { return Engine::Get().Calls().IsScheduled(this, name); }
