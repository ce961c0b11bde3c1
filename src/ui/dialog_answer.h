#pragma once
// DialogAnswer: a short answer with a title, a message and an OK and a close button. The
// message may change while the dialog is open (a "Thinking..." replaced by the answer).

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/text_view.h"
#include "ui/dialog_interface.h"

class DialogAnswer : public DialogInterface {
public:
    std::vector<Ref<TextView>> UITitle;
    std::vector<Ref<TextView>> UIMessage;
    Ref<SceneNode> Content_Default;
    Ref<SceneNode> Content_Candy;
    std::string title;
    std::string message;

    void Init(const std::string& title, const std::string& message);
    void SetMessage(const std::string& message);
    void Show() override;
    void Close(std::function<void()> onClose) override;
    void Close() override;
};
