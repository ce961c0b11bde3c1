#pragma once
// The motions of the scenes, driven by the game through animation parameters:
//   a dialog's "IsOpen" / "IsClose": a quick scale-and-fade in, the reverse out, which
//     ends by calling the dialog's OnCompletedHide();
//   a card's "IsRotation": a short sideways shake (the error feedback);
//   the settings menu's "IsAppear": its bar slides up (HudSystem::EnableBar) and fades in,
//     or slides back down and fades out.
// The stock's hint pulse ("IsActiveAnimation") is the StockPulse component.
// With the engine's reduced motion the dialogs only fade and a refused card dims instead of
// shaking; each motion keeps its length, so nothing that waits for one ends sooner or later.

#include <functional>

class AnimationController;
class DialogInterface;
class FadeGroup;
class SceneNode;

namespace content {

inline constexpr float kDialogOpenSeconds = 0.22f;
inline constexpr float kDialogCloseSeconds = 0.16f;
inline constexpr float kDialogClosedScale = 0.88f;
inline constexpr float kCardShakeSeconds = 0.25f;
inline constexpr float kMenuFadeSeconds = 0.25f;

void InstallDialogMotion(AnimationController& controller, SceneNode& window, FadeGroup& fade, DialogInterface& dialog);
void InstallCardShake(AnimationController& controller, SceneNode& card);
// dismiss: a full-screen receiver under the bar, active while the menu is shown;
// onShow runs each time the menu comes up (the switches show the current state).
void InstallMenuSlide(AnimationController& controller, SceneNode& bar, FadeGroup& barFade, SceneNode* dismiss,
                      std::function<void()> onShow = {});

}  // namespace content
