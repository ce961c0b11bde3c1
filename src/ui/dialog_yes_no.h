/*
 * Declares a confirmation dialog that gives its answer through callbacks handed over in Init, not
 * through a return value.
 */
#pragma once
// DialogYesNo: a confirmation with a title, a message and Yes, No and close buttons.

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/text_view.h"
#include "ui/dialog_interface.h"

class DialogYesNo : public DialogInterface {
public:
    std::vector<Ref<TextView>> UITitle;
    std::vector<Ref<TextView>> UIMessage;
    Ref<SceneNode> Content_Default;
    Ref<SceneNode> Content_Candy;
    std::string title;
    std::string message;
    std::function<void()> OnClose;
    std::function<void()> OnYes;
    std::function<void()> OnNo;

    // The parameters share their names with fields, so in the body a bare title or OnYes means the
    // parameter. OnYes comes before OnNo, and swapped arguments still compile.
    void Init(const std::string& title, const std::string& message, std::function<void()> OnYes,
              std::function<void()> OnNo, std::function<void()> OnClose);
    void Show() override;
    void Close(std::function<void()> onClose) override;
    void Close() override;
    void No();
    void Yes();
};
