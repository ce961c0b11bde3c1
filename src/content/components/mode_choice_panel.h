#pragma once
// ModeChoicePanel: the Easy/Hard panel before the deal. It stays up while the game waits
// for a mode and fades away (with the blur behind it) once one is chosen, by its buttons
// or otherwise.

#include "core/register_system.h"

namespace content {

class ModeChoicePanel : public RegisterSystem {
public:
    void OnEnable() override;
    void OnUpdate() override;

private:
    bool closing_ = false;
};

}  // namespace content
