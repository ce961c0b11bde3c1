/*
 * Stores a question with its callbacks and runs the one that fits how the dialog ends. Yes and No
 * each run their own callback, while both Close methods run OnClose. Each copies its callback,
 * hides the dialog and only then runs the copy.
 */
#include "ui/dialog_yes_no.h"

#include "services/sound_systems.h"

namespace {
void PlayPress() {
    if (SoundSystems* sound = SoundSystems::Instance()) sound->PlaySound(Enums::SoundIndex::Press);
}

// A callback may ask for a new dialog and so replace the stored ones; run a copy.
void Run(std::function<void()> callback) {
    if (callback) callback();
}
}  // namespace

void DialogYesNo::Init(const std::string& titleText, const std::string& messageText, std::function<void()> onYes,
                       std::function<void()> onNo, std::function<void()> onClose) {
    title = titleText;
    message = messageText;
    OnYes = std::move(onYes);
    OnNo = std::move(onNo);
    OnClose = std::move(onClose);
}

void DialogYesNo::Show() {
    SwitchThemeContent(Content_Default.Get(), Content_Candy.Get());
    for (const Ref<TextView>& text : UITitle)
        if (TextView* view = text.Get()) view->SetText(title);
    for (const Ref<TextView>& text : UIMessage)
        if (TextView* view = text.Get()) view->SetText(message);
    DialogInterface::Show();
}

// Used when another dialog takes over: no press sound, and the caller's callback runs before the
// stored one.
void DialogYesNo::Close(std::function<void()> onClose) {
    std::function<void()> own = OnClose;
    Hide();
    Run(std::move(onClose));
    Run(std::move(own));
}

void DialogYesNo::Close() {
    PlayPress();
    std::function<void()> own = OnClose;
    Hide();
    Run(std::move(own));
}

void DialogYesNo::No() {
    PlayPress();
    std::function<void()> onNo = OnNo;
    Hide();
    Run(std::move(onNo));
}

void DialogYesNo::Yes() {
    PlayPress();
    std::function<void()> onYes = OnYes;
    // Hidden before the callback: if that asks for a new dialog, ShowDialog no longer finds this
    // one open and does not close it, which would run OnClose as well.
    Hide();
    Run(std::move(onYes));
}
