#pragma once
// DialogThemes: the theme buttons.

#include <functional>

#include "ui/dialog_interface.h"

class DialogThemes : public DialogInterface {
public:
    Ref<SceneNode> Content_Default;
    Ref<SceneNode> Content_Candy;

    void Show() override;
    void Close(std::function<void()> onClose) override;
    void ChangeTheme(int id);
};
