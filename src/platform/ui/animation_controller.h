#pragma once
// AnimationController: bool parameters by name or by name hash. The motions themselves
// are content: a hook sees every change of a parameter and starts its tweens.

#include <functional>
#include <map>
#include <string>

#include "platform/scene_component.h"

class AnimationController : public SceneComponent {
public:
    static int StringToHash(const std::string& name);

    void SetBool(int hash, bool value);
    void SetBool(const std::string& name, bool value) { SetBool(StringToHash(name), value); }
    bool GetBool(int hash) const;
    bool GetBool(const std::string& name) const { return GetBool(StringToHash(name)); }

    // Called after a parameter changed value (not when set to the value it has).
    std::function<void(AnimationController&, int hash, bool value)> onChanged;
    int ChangeCount() const { return changes_; }

private:
    std::map<int, bool> params_;
    int changes_ = 0;
};
