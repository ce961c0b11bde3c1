/*
 * Shrinks the node on press if the button is interactable, and sets its scale back to 1 on click,
 * drag end or disable.
 */
#include "content/components/hud_button.h"

#include "platform/scene_node.h"

namespace content {

void HudButton::HandlePointerDown() {
    if (interactable && Node()) Node()->drawScale = pressedScale;
}

void HudButton::HandleClick() {
    Release();
    ButtonView::HandleClick();
}

void HudButton::HandleEndDrag() { Release(); }

void HudButton::OnDisable() { Release(); }

void HudButton::Release() {
    if (Node()) Node()->drawScale = 1.0f;
}

}  // namespace content
