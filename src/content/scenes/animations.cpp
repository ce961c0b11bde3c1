/*
 * Gives animation controllers their motions: each Install function puts a callback in onChanged
 * that turns a parameter change into tweens. The callbacks hold Refs and check them at each use,
 * as a node may go while its controller or a tween lives on. Each callback ends the tween still
 * running before it starts the next, so that two do not drive the same value. Assigning onChanged
 * replaces what was there, so one controller carries one of these motions.
 */
#include "content/scenes/animations.h"

#include <cmath>

#include "platform/engine.h"
#include "platform/math_constants.h"
#include "platform/object.h"
#include "platform/scene_node.h"
#include "platform/ui/animation_controller.h"
#include "platform/ui/fade_group.h"
#include "platform/ui/image_view.h"
#include "ui/dialog_interface.h"
#include "ui/hud_system.h"

namespace content {

namespace {
float Lerp(float a, float b, float t) { return a + (b - a) * t; }
}  // namespace

// The dialog starts closed, at alpha 0 and scale 0.88. Only a parameter that turns true starts a
// motion; setting IsOpen or IsClose back to false is ignored. The two hashes are static, so the
// callback can read them without capturing them.
void InstallDialogMotion(AnimationController& controller, SceneNode& window, FadeGroup& fade, DialogInterface& dialog) {
    static const int open = AnimationController::StringToHash("IsOpen");
    static const int close = AnimationController::StringToHash("IsClose");
    fade.SetAlpha(0);
    window.drawScale = kDialogClosedScale;
    Ref<SceneNode> windowRef = &window;
    Ref<FadeGroup> fadeRef = &fade;
    Ref<DialogInterface> dialogRef = &dialog;
    controller.onChanged = [windowRef, fadeRef, dialogRef](AnimationController& c, int hash, bool value) {
        if (!value || (hash != open && hash != close)) return;
        SceneNode* w = windowRef.Get();
        FadeGroup* f = fadeRef.Get();
        if (!w || !f) return;
        TweenSystem& tweens = Engine::Get().Tweens();
        // A close that is still running when the dialog opens again is dropped, and with
        // it its OnCompletedHide: the dialog stays up.
        tweens.Kill(&c, false);
        // Read after the kill, so the new motion starts where the dropped one stopped: a dialog
        // reopened at alpha 0.4 goes from 0.4 to 1 without a jump.
        const float fromAlpha = f->GetAlpha();
        // Calm: the dialog only fades, at its full size.
        const bool calm = Engine::Get().ReducedMotion();
        const float fromScale = calm ? 1.0f : w->drawScale;
        const bool opening = hash == open;
        const float toAlpha = opening ? 1.0f : 0.0f;
        // Calm has both ends at 1, so the scale stands still. Otherwise an opening from rest goes
        // from 0.88 to 1 and passes 0.94 at t = 0.5.
        const float toScale = opening || calm ? 1.0f : kDialogClosedScale;
        auto motion = tweens.Custom(&c, opening ? kDialogOpenSeconds : kDialogCloseSeconds,
                                    [windowRef, fadeRef, fromAlpha, fromScale, toAlpha, toScale](float t) {
                                        if (FadeGroup* g = fadeRef.Get()) g->SetAlpha(Lerp(fromAlpha, toAlpha, t));
                                        if (SceneNode* n = windowRef.Get()) n->drawScale = Lerp(fromScale, toScale, t);
                                    });
        if (!opening)
            motion.OnComplete([dialogRef] {
                if (DialogInterface* d = dialogRef.Get()) d->OnCompletedHide();
            });
    };
}

namespace {
constexpr float kCalmShakeDim = 0.22f;

// The brightness of the card's face picture (1: as drawn).
void SetFaceShade(SceneNode& card, float shade) {
    // The face is found by its node name. A card without a "Face" child, or with no image on it,
    // is left alone, and the image keeps its own alpha.
    SceneNode* face = card.FindChild("Face");
    ImageView* image = face ? face->GetComponent<ImageView>() : nullptr;
    if (image) image->color = Color(shade, shade, shade, image->color.a);
}
}  // namespace

void InstallCardShake(AnimationController& controller, SceneNode& card) {
    static const int rotation = AnimationController::StringToHash("IsRotation");
    Ref<SceneNode> cardRef = &card;
    controller.onChanged = [cardRef](AnimationController& c, int hash, bool value) {
        if (hash != rotation || !value) return;
        SceneNode* node = cardRef.Get();
        if (!node) return;
        TweenSystem& tweens = Engine::Get().Tweens();
        // The tweens belong to the controller, not to the card's node: a card's own
        // tweens are its flights, which the game completes and counts.
        tweens.Kill(&c, true);
        tweens
            .Custom(
                &c, kCardShakeSeconds,
                [cardRef](float t) {
                    SceneNode* n = cardRef.Get();
                    if (!n) return;
                    // Calm: the card stays put and its face dims once, for the same time.
                    if (Engine::Get().ReducedMotion()) {
                        // Half a sine wave: the shade is 1 at t = 0, 0.78 at t = 0.5 and 1 again
                        // at t = 1.
                        SetFaceShade(*n, 1.0f - kCalmShakeDim * std::sin(t * kPiF));
                        return;
                    }
                    // Three full swings that shrink to nothing: at t = 1/12 the offset is 0.09 *
                    // 11/12 = 0.0825, and at t = 1 the last factor makes it 0.
                    n->drawOffset.x = 0.09f * std::sin(t * 6.0f * kPiF) * (1.0f - t);
                },
                false)
            .OnComplete([cardRef] {
                // Both looks are reset, whichever was used, because reduced motion is read at each
                // step and may change in the middle of a shake.
                if (SceneNode* n = cardRef.Get()) {
                    n->drawOffset.x = 0;
                    SetFaceShade(*n, 1.0f);
                }
            });
    };
}

// Unlike the other two motions this one answers both values of its parameter: true shows the menu,
// false hides it. dismiss may be null and onShow empty.
void InstallMenuSlide(AnimationController& controller, SceneNode& bar, FadeGroup& barFade, SceneNode* dismiss,
                      std::function<void()> onShow) {
    static const int appear = AnimationController::StringToHash("IsAppear");
    Ref<SceneNode> barRef = &bar;
    Ref<FadeGroup> fadeRef = &barFade;
    Ref<SceneNode> dismissRef = dismiss;
    barFade.SetAlpha(0);
    bar.SetActive(false);
    if (dismiss) dismiss->SetActive(false);
    controller.onChanged = [barRef, fadeRef, dismissRef, onShow](AnimationController&, int hash, bool shown) {
        if (hash != appear) return;
        SceneNode* b = barRef.Get();
        FadeGroup* f = fadeRef.Get();
        if (!b || !f) return;
        TweenSystem& tweens = Engine::Get().Tweens();
        // Drops a fade that still runs and with it the last step of a hide, which would switch off
        // a bar that has just been shown again.
        tweens.Kill(f, false);
        // On hiding, the receiver goes at once, while the bar stays active until its fade has
        // ended.
        if (SceneNode* d = dismissRef.Get()) d->SetActive(shown);
        if (shown) {
            b->SetActive(true);
            if (onShow) onShow();
        }
        if (HudSystem* hud = HudSystem::Instance()) {
            if (shown)
                hud->EnableBar();
            else
                hud->DisableBar();
        }
        auto fade = tweens.FadeGroupAlpha(f, shown ? 1.0f : 0.0f, kMenuFadeSeconds);
        if (!shown)
            fade.OnComplete([barRef] {
                if (SceneNode* n = barRef.Get()) n->SetActive(false);
            });
    };
}

}  // namespace content
