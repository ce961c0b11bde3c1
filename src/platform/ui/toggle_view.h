#pragma once
// ToggleView: an on/off switch. A click flips it; every change of state, by click or by
// SetIsOn, calls the value-changed listeners with the new state.

#include <functional>
#include <vector>

#include "platform/input.h"
#include "platform/object.h"
#include "platform/scene_component.h"

class SceneNode;

class ToggleView : public SceneComponent, public PointerReceiver {
public:
    Vec3 size{1, 1, 0};
    Ref<SceneNode> onGraphic;   // shown while on
    Ref<SceneNode> offGraphic;  // shown while off
    bool interactable = true;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on);  // notifies when the state changes
    void SetIsOnWithoutNotify(bool on);
    void AddListener(std::function<void(bool)> listener) { listeners_.push_back(std::move(listener)); }
    size_t ListenerCount() const { return listeners_.size(); }

    PointerReceiver* AsPointerReceiver() override { return this; }
    bool HitTest(const Vec3& point) const override;
    void HandleClick() override;
    void OnEnable() override { ShowState(); }

private:
    void ShowState();
    bool isOn_ = false;
    std::vector<std::function<void(bool)>> listeners_;
};
