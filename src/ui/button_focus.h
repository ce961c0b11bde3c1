#pragma once
// ButtonFocus: the keyboard's way through the screen's buttons and switches. Tab and
// Shift+Tab cycle through the controls of what lies on top: the open dialog, else the open
// settings menu, else a panel shown over the table (the mode, the banner), else the row of
// buttons along the bottom; Enter presses the focused one as
// a tap would. A dialog (or the menu) takes the focus while it is open and gives it back to
// what had it when it closes.

#include <vector>

#include "core/singleton.h"
#include "platform/object.h"
#include "platform/vec3.h"

class SceneNode;

class ButtonFocus : public Singleton<ButtonFocus> {
public:
    Ref<SceneNode> bottomBar;     // the row of buttons along the bottom
    Ref<SceneNode> settingsMenu;  // the settings menu, while it is shown
    // Panels that cover the bottom row while they are shown (the choice of the mode, the
    // end-of-game banner), in the order they are looked at.
    std::vector<Ref<SceneNode>> overlays;

    ButtonFocus();

    bool Cycle(bool backwards);
    // Presses the focused control; false when none is focused in what lies on top.
    bool Press();
    // The arrows go back to the table: the bottom row loses the focus (a dialog keeps it).
    void LeaveBottomBar();

    // A key was pressed: from now on the focused control is shown.
    void KeyboardUsed() { used_ = true; }

    SceneComponent* Focused() const;
    // Shown once the keyboard has been used.
    bool IsShown() const;
    // The focused control's rectangle on the screen, in HUD units; false when none.
    bool FocusedBox(Vec3& centre, Vec3& size) const;
    // True while a dialog or the settings menu lies on top.
    bool CoveredByPanel() const;
    // What lies on top: the open dialog, the menu, a panel, else the bottom row.
    SceneNode* Scope() const;

    void LateUpdate() override;

private:
    Ref<SceneComponent> focused_;
    Ref<SceneComponent> beforePanel_;
    Ref<SceneNode> scope_;
    bool used_ = false;

    std::vector<SceneComponent*> Controls() const;
    bool InScope(const SceneComponent* control) const;
    void FollowScope();
};
