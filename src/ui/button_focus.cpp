/*
 * Moves a keyboard focus among the buttons and toggles of one scope at a time. Scope picks it,
 * with a dialog before the settings menu, then an active overlay, then the bottom bar. Controls
 * lists the usable ones afresh at each call, so a control that is disabled or hidden drops out
 * without notice. Cycle, Press and LeaveBottomBar run FollowScope first, as LateUpdate does each
 * frame, so a key does not act on a scope that has just closed.
 */
#include "ui/button_focus.h"

#include <algorithm>

#include "platform/scene_node.h"
#include "platform/ui/button_view.h"
#include "platform/ui/toggle_view.h"
#include "ui/dialog_system.h"
#include "ui/hud_system.h"

namespace {

bool IsControl(const SceneComponent* c) {
    if (const auto* button = dynamic_cast<const ButtonView*>(c)) return button->interactable && button->tabStop;
    if (const auto* toggle = dynamic_cast<const ToggleView*>(c)) return toggle->interactable;
    return false;
}

// The controls under a node, in draw order, skipping what is switched off.
void Collect(const SceneNode* node, std::vector<SceneComponent*>& out) {
    if (!node || !node->ActiveSelf()) return;
    for (int i = 0; i < node->ComponentCount(); ++i)
        if (SceneComponent* c = node->Component(i); IsControl(c)) out.push_back(c);
    for (int i = 0; i < node->ChildCount(); ++i) Collect(node->Child(i), out);
}

Vec3 ControlSize(const SceneComponent* c) {
    if (const auto* button = dynamic_cast<const ButtonView*>(c)) return button->size;
    if (const auto* toggle = dynamic_cast<const ToggleView*>(c)) return toggle->size;
    return {};
}

}  // namespace

ButtonFocus::ButtonFocus() { ReceiveFrameCalls(); }

SceneNode* ButtonFocus::Scope() const {
    const DialogSystem* dialogs = DialogSystem::Instance();
    if (DialogInterface* dialog = dialogs ? dialogs->CurrentDialog.Get() : nullptr) return dialog->Node();
    const HudSystem* hud = HudSystem::Instance();
    if (hud && hud->IsMenuSettingsOpen() && settingsMenu.Get()) return settingsMenu.Get();
    // The first active overlay wins, so their order in the list is their precedence.
    for (const Ref<SceneNode>& overlay : overlays)
        if (SceneNode* panel = overlay.Get(); panel && panel->ActiveInHierarchy()) return panel;
    return bottomBar.Get();
}

bool ButtonFocus::CoveredByPanel() const {
    const SceneNode* scope = Scope();
    return scope && scope != bottomBar.Get();
}

std::vector<SceneComponent*> ButtonFocus::Controls() const {
    std::vector<SceneComponent*> controls;
    SceneNode* scope = Scope();
    // Collect checks from the scope downwards only; a parent switched off above it has to be
    // caught here.
    if (scope && scope->ActiveInHierarchy()) Collect(scope, controls);
    return controls;
}

bool ButtonFocus::InScope(const SceneComponent* control) const {
    if (!control) return false;
    const std::vector<SceneComponent*> controls = Controls();
    return std::find(controls.begin(), controls.end(), control) != controls.end();
}

void ButtonFocus::FollowScope() {
    SceneNode* scope = Scope();
    if (scope == scope_.Get()) return;
    // Tells a panel opened over the bar from one that replaces another panel. From bar to menu to
    // dialog and back to the bar, the control remembered is still the one on the bar.
    const bool wasPanel = scope_.Get() && scope_.Get() != bottomBar.Get();
    const bool isPanel = scope && scope != bottomBar.Get();
    scope_ = scope;
    if (isPanel) {
        // The panel takes the focus; what had it gets it back when the panel closes.
        if (!wasPanel) beforePanel_ = focused_;
        const std::vector<SceneComponent*> controls = Controls();
        focused_ = controls.empty() ? nullptr : controls.front();
    } else {
        focused_ = beforePanel_;
        beforePanel_ = nullptr;
    }
}

bool ButtonFocus::Cycle(bool backwards) {
    FollowScope();
    const std::vector<SceneComponent*> controls = Controls();
    if (controls.empty()) return false;
    used_ = true;
    const auto at = std::find(controls.begin(), controls.end(), focused_.Get());
    const int n = static_cast<int>(controls.size());
    // Adding n - 1 steps back without going below zero: with four controls, back from 0 gives 3 %
    // 4 = 3, and forward from 3 gives 4 % 4 = 0. A focus that is not in the list enters at the
    // first control, or at the last when going backwards.
    int next = 0;
    if (at == controls.end())
        next = backwards ? n - 1 : 0;
    else
        next = (static_cast<int>(at - controls.begin()) + (backwards ? n - 1 : 1)) % n;
    focused_ = controls[static_cast<size_t>(next)];
    return true;
}

bool ButtonFocus::Press() {
    FollowScope();
    SceneComponent* control = focused_.Get();
    // The focused control may have been hidden or disabled since it was chosen, so it is looked up
    // again before it is pressed.
    if (!InScope(control)) return false;
    used_ = true;
    if (auto* button = dynamic_cast<ButtonView*>(control)) button->Press();
    if (auto* toggle = dynamic_cast<ToggleView*>(control)) toggle->SetIsOn(!toggle->IsOn());
    return true;
}

void ButtonFocus::LeaveBottomBar() {
    FollowScope();
    // An open panel keeps its focus.
    if (!CoveredByPanel()) focused_ = nullptr;
}

SceneComponent* ButtonFocus::Focused() const {
    SceneComponent* control = focused_.Get();
    return InScope(control) ? control : nullptr;
}

// The ring stays hidden until Cycle or Press has found a control to work on.
bool ButtonFocus::IsShown() const { return used_ && Focused(); }

// Gives the box in world units: a control of 100 by 40 at scale 0.5 comes out as 50 by 20. On
// false, centre and size are left untouched.
bool ButtonFocus::FocusedBox(Vec3& centre, Vec3& size) const {
    const SceneComponent* control = Focused();
    const SceneNode* node = control ? control->Node() : nullptr;
    if (!node) return false;
    centre = node->Position();
    const Vec3 scale = node->WorldScale();
    const Vec3 local = ControlSize(control);
    size = {local.x * scale.x, local.y * scale.y, 0};
    return true;
}

void ButtonFocus::LateUpdate() { FollowScope(); }
