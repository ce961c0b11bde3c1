/*
 * Picks the theme's content before opening, and hides before calling back.
 */
#include "ui/dialog_help.h"

void DialogHelp::Show() {
    SwitchThemeContent(Content_Default.Get(), Content_Candy.Get());
    DialogInterface::Show();
}

void DialogHelp::Close(std::function<void()> onClose) {
    Hide();
    if (onClose) onClose();
}
