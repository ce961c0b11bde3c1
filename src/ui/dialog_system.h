#pragma once
// DialogSystem: makes each dialog from its template on first use and shows one at a time.

#include <functional>
#include <string>

#include "core/singleton.h"
#include "platform/node_template.h"
#include "platform/timed_routine.h"
#include "ui/dialog_answer.h"
#include "ui/dialog_help.h"
#include "ui/dialog_interface.h"
#include "ui/dialog_options.h"
#include "ui/dialog_statistics.h"
#include "ui/dialog_themes.h"
#include "ui/dialog_yes_no.h"

class DialogSystem : public Singleton<DialogSystem> {
public:
    Ref<DialogInterface> CurrentDialog;
    NodeTemplate templateDialogYesNo;
    NodeTemplate templateDialogThemes;
    NodeTemplate templateDialogOptions;
    NodeTemplate templateDialogStatistics;
    NodeTemplate templateDialogHelp;
    NodeTemplate templateDialogAnswer;
    Ref<DialogYesNo> dialogYesNo;
    Ref<DialogThemes> dialogThemes;
    Ref<DialogOptions> dialogOptions;
    Ref<DialogStatistics> dialogStatistics;
    Ref<DialogHelp> dialogHelp;
    Ref<DialogAnswer> dialogAnswer;

    void ShowYesNo(const std::string& title, const std::string& message, std::function<void()> OnYes,
                   std::function<void()> OnNo, std::function<void()> OnClose);
    void ShowDialogOptions();
    void ShowDialogThemes();
    // The keys' help; closes it when it is the open dialog.
    void ToggleDialogHelp();
    void ShowDialogStatistics();
    // A short answer; the dialog, to change its message while it is open (null without one).
    DialogAnswer* ShowAnswer(const std::string& title, const std::string& message);
    bool IsHaveDialogUsing() const { return CurrentDialog.Get() != nullptr; }
    void DoShow(DialogInterface* dialog);
    TimedRoutine ShowDialog(Ref<DialogInterface> dialog);
    // Null when there is no template.
    SceneNode* InstanceDialog(const NodeTemplate& dialog);
};
