#include "ui/dialog_system.h"

#include <memory>

#include "platform/scene_node.h"
#include "ui/hud_system.h"

namespace {
// The instance of a dialog, made from its template the first time it is asked for.
template <typename T>
T* GetOrCreate(DialogSystem& dialogs, Ref<T>& instance, const NodeTemplate& dialogTemplate) {
    if (T* existing = instance.Get()) return existing;
    SceneNode* clone = dialogs.InstanceDialog(dialogTemplate);
    if (!clone) return nullptr;
    T* dialog = clone->GetComponentInChildren<T>();
    if (!dialog) {
        // A template without its dialog is no dialog; leave nothing behind.
        clone->Destroy();
        return nullptr;
    }
    instance = dialog;
    return dialog;
}
}  // namespace

void DialogSystem::ShowYesNo(const std::string& title, const std::string& message, std::function<void()> OnYes,
                             std::function<void()> OnNo, std::function<void()> OnClose) {
    DialogYesNo* dialog = GetOrCreate(*this, dialogYesNo, templateDialogYesNo);
    if (!dialog) return;
    dialog->Init(title, message, std::move(OnYes), std::move(OnNo), std::move(OnClose));
    DoShow(dialog);
}

void DialogSystem::ShowDialogOptions() {
    if (DialogOptions* dialog = GetOrCreate(*this, dialogOptions, templateDialogOptions)) DoShow(dialog);
}

void DialogSystem::ShowDialogThemes() {
    if (DialogThemes* dialog = GetOrCreate(*this, dialogThemes, templateDialogThemes)) DoShow(dialog);
}

void DialogSystem::ToggleDialogHelp() {
    DialogHelp* open = dialogHelp.Get();
    if (open && CurrentDialog.Get() == open) {
        open->Hide();
        return;
    }
    if (DialogHelp* dialog = GetOrCreate(*this, dialogHelp, templateDialogHelp)) DoShow(dialog);
}

void DialogSystem::ShowDialogStatistics() {
    if (DialogStatistics* dialog = GetOrCreate(*this, dialogStatistics, templateDialogStatistics)) DoShow(dialog);
}

DialogAnswer* DialogSystem::ShowAnswer(const std::string& title, const std::string& message) {
    DialogAnswer* dialog = GetOrCreate(*this, dialogAnswer, templateDialogAnswer);
    if (!dialog) return nullptr;
    dialog->Init(title, message);
    DoShow(dialog);
    return dialog;
}

void DialogSystem::DoShow(DialogInterface* dialog) {
    if (!dialog) return;
    // A dialog is never opened over the settings menu (a key can ask for one while the
    // menu is up): the menu goes, so the dialog is what lies on top.
    if (HudSystem* hud = HudSystem::Instance(); hud && hud->IsMenuSettingsOpen())
        hud->menuSettings->SetBool("IsAppear", false);
    StartRoutine(ShowDialog(Ref<DialogInterface>(dialog)));
}

TimedRoutine DialogSystem::ShowDialog(Ref<DialogInterface> dialog) {
    // Shared with the close callback, which a dialog may keep beyond this routine.
    auto IsComplete = std::make_shared<bool>(false);
    if (DialogInterface* current = CurrentDialog.Get())
        current->Close([IsComplete] { *IsComplete = true; });
    else
        *IsComplete = true;

    while (!*IsComplete) co_await WaitFrame();

    DialogInterface* next = dialog.GetAlive();
    if (!next) co_return;
    CurrentDialog = next;
    next->Show();
}

SceneNode* DialogSystem::InstanceDialog(const NodeTemplate& dialog) {
    if (!dialog) return nullptr;
    SceneNode* clone = dialog.Instantiate(Node());
    if (!clone) return nullptr;
    clone->SetActive(false);
    return clone;
}
