#pragma once
// TouchEventSystem: the commands of the screen's buttons.

#include <functional>

#include "core/singleton.h"
#include "platform/ui/animation_controller.h"
#include "platform/ui/fade_group.h"

class SceneNode;

class TouchEventSystem : public Singleton<TouchEventSystem> {
public:
    void TouchRestartGame();
    void DoRestartGame();
    void TouchHintGame();
    void TouchUndo();
    void TouchShowHintCards();
    void TouchShowMenuSettings(AnimationController* menu);
    void TouchHideMenuSettings(AnimationController* menu);
    void TouchDialogOptions();
    void TouchDialogStatistics();
    // "Can I still win?": the solver's answer for the table as it stands.
    void TouchCanIStillWin();
    void DoShowDialogThemes();
    void TouchGameEasy();
    void TouchGameHard();
    void EnableSceneNode(SceneNode* node);
    void DisableSceneNode(SceneNode* node);
    void TouchDisableFadeGroup(FadeGroup* group);
    // The back key (Escape): closes what lies on top, the settings menu, else the open
    // dialog. False when nothing was open.
    bool TouchEscape();

    // The card-reset callback of the restart, made once for the whole program.
    static const std::function<void()>& CardResetCallback();
};
