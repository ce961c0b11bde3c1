/*
 * Opens and closes a dialog by setting two animation flags to opposite values, with the blur
 * following the open dialog. Show activates the node before it sets the flags. Hide only sets the
 * closing flags and releases CurrentDialog; the node stays active until OnCompletedHide switches
 * it off.
 */
#include "ui/dialog_interface.h"

#include "platform/scene_node.h"
#include "play/game_play.h"
#include "ui/dialog_system.h"

DialogInterface::DialogInterface()
    : AnimtionClose(AnimationController::StringToHash("IsClose")),
      AnimationOpen(AnimationController::StringToHash("IsOpen")) {}

void DialogInterface::Show() {
    Node()->SetActive(true);
    if (AnimationController* animation = controller.Get()) {
        animation->SetBool(AnimationOpen, true);
        animation->SetBool(AnimtionClose, false);
    }
    if (GamePlay* play = GamePlay::Instance()) play->EnableBlur();
}

// The base version hides nothing: it only runs the callback, which DialogSystem::ShowDialog waits
// for before it opens the next dialog.
void DialogInterface::Close(std::function<void()> OnClose) {
    if (OnClose) OnClose();
}

void DialogInterface::Hide() {
    if (AnimationController* animation = controller.Get()) {
        animation->SetBool(AnimationOpen, false);
        animation->SetBool(AnimtionClose, true);
    }
    // A dialog that is not the open one leaves the blur and the open dialog alone.
    DialogSystem* dialogs = DialogSystem::Instance();
    if (dialogs && dialogs->CurrentDialog.Get() == this) {
        if (GamePlay* play = GamePlay::Instance()) play->DisableBlur();
        dialogs->CurrentDialog = nullptr;
    }
}

void DialogInterface::OnCompletedHide() { Node()->SetActive(false); }

void DialogInterface::SwitchThemeContent(SceneNode* contentDefault, SceneNode* contentCandy) {
    // Outside the game scene the dialog keeps whichever content is active.
    GamePlay* play = GamePlay::Instance();
    // Either content may be null; the one not wanted is switched off even when there is nothing to
    // show instead.
    if (!play) return;
    const bool candy = play->GameThemes == Enums::Themes::Candy;
    SceneNode* shown = candy ? contentCandy : contentDefault;
    SceneNode* hidden = candy ? contentDefault : contentCandy;
    if (hidden) hidden->SetActive(false);
    if (shown) {
        shown->SetActive(true);
        shown->SetAsFirstSibling();
    }
}
