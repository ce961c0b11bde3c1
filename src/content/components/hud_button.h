#pragma once
// HudButton: a button that sinks a little under the finger, so a press is felt.

#include "platform/ui/button_view.h"

namespace content {

class HudButton : public ButtonView {
public:
    float pressedScale = 0.93f;
    void HandlePointerDown() override;
    void HandleClick() override;
    void HandleEndDrag() override;
    void OnDisable() override;

private:
    void Release();
};

}  // namespace content
