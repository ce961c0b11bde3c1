#pragma once
// SceneComponent: behaviour attached to a node.
//
// Lifecycle, in order: Awake (the first time the node is active in the hierarchy),
// OnEnable (each time it becomes active and enabled), Start (once, at the beginning of the
// first frame after it was enabled, before its first update), OnDisable, OnDestroy.
// Within one build (a scene load or a clone) every Awake runs before any OnEnable.
// Anything a step throws is caught by the engine, logged at error level, and ends only
// that step.

#include <functional>
#include <string>

#include "platform/object.h"
#include "platform/timed_routine.h"
#include "platform/vec3.h"

class SceneNode;
class PointerReceiver;
class Engine;

class SceneComponent : public Object {
public:
    SceneComponent() = default;
    ~SceneComponent() override;

    SceneNode* Node() const { return node_; }
    // The engine of the node it is attached to (a component is always attached).
    Engine& GetEngine() const;

    // The component's own switch; it is live when this is set and its node is active in
    // the hierarchy.
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return live_; }
    bool IsStarted() const { return started_; }

    // Deferred to the end of the frame.
    void Destroy();

    std::string DebugName() const override;

    // ---- lifecycle steps
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Per-frame, fixed-step and after-frame calls. Only components that ask for them in
    // their constructor (ReceiveFrameCalls) get them; in the game that is the dispatcher.
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}

    // Input: components that take pointer events return themselves here.
    virtual PointerReceiver* AsPointerReceiver() { return nullptr; }

    // ---- timed routines owned by this component; they die with it
    RoutineHandle StartRoutine(TimedRoutine routine);
    void StopRoutine(RoutineHandle handle);

    // ---- scheduled calls by name
    void Invoke(const std::string& name, float delay, std::function<void()> call);
    void InvokeRepeating(const std::string& name, float delay, float period, std::function<void()> call);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();  // all of this component's calls
    bool IsInvoking(const std::string& name) const;

protected:
    void ReceiveFrameCalls() { wantsFrameCalls_ = true; }

private:
    friend class Engine;
    friend class SceneNode;
    SceneNode* node_ = nullptr;
    bool enabled_ = true;
    bool awake_ = false;
    bool live_ = false;       // OnEnable ran and OnDisable has not
    bool started_ = false;
    bool startQueued_ = false;
    bool wantsFrameCalls_ = false;
};
