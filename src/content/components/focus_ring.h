#pragma once
// FocusRing: draws the keyboard's focus (TableFocus) as a ring around the focused card or
// place, above every card, in the theme in force. While a card is held the ring shows where
// it would land: solid where the rules take it, dashed where they refuse it.

#include "core/register_system.h"
#include "platform/object.h"

class ImageView;

namespace content {

class FocusRing : public RegisterSystem {
public:
    Ref<ImageView> ring;  // on a child node, shown only while the focus is

    FocusRing();
    void OnLateUpdate() override;
};

}  // namespace content
