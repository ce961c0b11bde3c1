#pragma once
// DialogThemes: the theme buttons, the one of the theme in use marked.

#include <functional>
#include <vector>

#include "ui/dialog_interface.h"

class DialogThemes : public DialogInterface {
public:
    Ref<SceneNode> Content_Default;
    Ref<SceneNode> Content_Candy;
    // By theme id: the mark shown on the choice of the theme in use.
    std::vector<Ref<SceneNode>> CurrentThemeMarks;

    void Show() override;
    void Close(std::function<void()> onClose) override;
    void ChangeTheme(int id);
    void ShowCurrentTheme();
};
