#pragma once
// ButtonRing: draws the focused button or switch (ButtonFocus) with a frame around it, a
// gold band inside a dark one like the table's focus ring, above every panel.

#include <array>

#include "core/register_system.h"
#include "platform/object.h"

class ImageView;

namespace content {

class ButtonRing : public RegisterSystem {
public:
    // Four dark bars, then four light ones: top, bottom, left, right.
    std::array<Ref<ImageView>, 8> bars;
    Ref<SceneNode> frame;  // their parent, shown only while a control has the focus

    ButtonRing();
    void OnLateUpdate() override;
};

// Builds the ring under `hudRoot`, as its last child.
ButtonRing* BuildButtonRing(SceneNode* hudRoot);

}  // namespace content
