/*
 * Keeps the title and message as strings and copies them into the text views on Show; SetMessage
 * also writes the views at once.
 */
#include "ui/dialog_answer.h"

namespace {
void SetAll(const std::vector<Ref<TextView>>& views, const std::string& text) {
    for (const Ref<TextView>& view : views)
        if (TextView* t = view.Get()) t->SetText(text);
}
}  // namespace

void DialogAnswer::Init(const std::string& titleText, const std::string& messageText) {
    title = titleText;
    message = messageText;
}

void DialogAnswer::SetMessage(const std::string& messageText) {
    message = messageText;
    SetAll(UIMessage, message);
}

void DialogAnswer::Show() {
    SwitchThemeContent(Content_Default.Get(), Content_Candy.Get());
    SetAll(UITitle, title);
    SetAll(UIMessage, message);
    DialogInterface::Show();
}

// Hides first, so this is no longer the CurrentDialog when onClose runs.
void DialogAnswer::Close(std::function<void()> onClose) {
    Hide();
    if (onClose) onClose();
}

void DialogAnswer::Close() { Hide(); }
