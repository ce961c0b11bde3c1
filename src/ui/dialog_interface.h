#pragma once
// DialogInterface: a modal dialog that opens and closes through its animation
// controller's "IsOpen" and "IsClose" parameters, with the blur on while it is open.

#include <functional>

#include "platform/object.h"
#include "platform/scene_component.h"
#include "platform/ui/animation_controller.h"

class SceneNode;

class DialogInterface : public SceneComponent {
public:
    DialogInterface();

    Ref<AnimationController> controller;
    int AnimtionClose = 0;
    int AnimationOpen = 0;

    virtual void OnTouchEscape() {}
    virtual void Show();
    virtual void Close(std::function<void()> OnClose);
    virtual void Close() {}
    virtual void Hide();
    void OnCompletedHide();

protected:
    // Shows Content_Default or Content_Candy for the theme in force, first among siblings.
    static void SwitchThemeContent(SceneNode* contentDefault, SceneNode* contentCandy);
};
