#pragma once
// DialogHelp: the keys, shown on "?" or F1; closed by its button, Escape, or the same key.

#include <functional>

#include "ui/dialog_interface.h"

class DialogHelp : public DialogInterface {
public:
    Ref<SceneNode> Content_Default;
    Ref<SceneNode> Content_Candy;

    void Show() override;
    void Close(std::function<void()> onClose) override;
};
