// The ghost card of a hint: a 1-second glide from full to half opacity, 0.4 seconds
// hidden, and again, until the hint is dismissed or replaced. With reduced motion the
// ghost waits where the card would go, still and steady, on the same timing.
//
// The glide is shown at kGlideFramesPerSecond (a software-drawn window then spends less
// than half as much on it as at the display's rate).

#include "play/hint_cards_manager.h"

#include <memory>

#include "core/contains.h"
#include "platform/engine.h"
#include "platform/scene_node.h"

namespace {

constexpr float kGlideSeconds = Contains::DurationPreview;
constexpr float kHiddenSeconds = Contains::DurationFade;
constexpr float kGlideFrameSeconds = 1.0f / HintCardsManager::kGlideFramesPerSecond;
constexpr float kGlideEndAlpha = 0.5f;
constexpr float kCalmAlpha = 0.75f;

// Set by the glide's completion; kept on the heap because the tween may outlive the
// routine that started it.
struct GlideProgress {
    bool IsCompletedMoving = true;
};

}  // namespace

void HintCardsManager::ShowHint(const Vec3& startPosition, const Vec3& endPosition, const Sprite* image) {
    IsBreak = true;
    StopRoutine(handle);
    if (ImageView* ghost = Cards.Get()) ghost->SetSprite(image);
    handle = StartRoutine(StartHint(startPosition, endPosition));
}

void HintCardsManager::DisableHint() {
    IsBreak = true;
    StopRoutine(handle);
    if (SceneNode* holder = HolderHintCards.Get()) holder->SetActive(false);
}

TimedRoutine HintCardsManager::StartHint(Vec3 startPosition, Vec3 endPosition) {
    auto progress = std::make_shared<GlideProgress>();
    if (SceneNode* holder = HolderHintCards.Get()) holder->SetActive(true);
    progress->IsCompletedMoving = true;
    IsBreak = false;
    bool IsCompletedFirstTime = false;

    for (;;) {
        if (IsBreak) {
            co_await WaitFrame();
            co_return;
        }
        if (!progress->IsCompletedMoving) {
            // The glide's own tween ends it, a frame after this at most.
            co_await WaitFrame();
            continue;
        }
        const bool calm = Engine::Get().ReducedMotion();
        if (IsCompletedFirstTime) {
            if (SceneNode* holder = HolderHintCards.Get(); holder && !calm) holder->SetActive(false);
            co_await WaitSeconds(kHiddenSeconds);
            if (SceneNode* holder = HolderHintCards.Get()) holder->SetActive(true);
        }

        // The glide.
        TweenSystem& tweens = GetEngine().Tweens();
        ImageView* ghost = Cards.Get();
        SceneNode* ghostNode = ghost ? ghost->Node() : nullptr;
        if (ghost) tweens.Complete(ghost);
        if (ghostNode) tweens.Complete(ghostNode);
        progress->IsCompletedMoving = false;
        if (ghostNode) {
            ghostNode->SetPosition(calm ? endPosition : startPosition);
            ghost->color = Color(1, 1, 1, calm ? kCalmAlpha : 1.0f);
            tweens.Move(ghostNode, endPosition, kGlideSeconds).Every(kGlideFrameSeconds).OnComplete([progress] {
                progress->IsCompletedMoving = true;
            });
            if (!calm) tweens.FadeImage(ghost, kGlideEndAlpha, kGlideSeconds).Every(kGlideFrameSeconds);
        }
        IsCompletedFirstTime = true;
        // Asleep until the glide is over (the loop then wakes only for its frames).
        if (ghostNode) co_await WaitSeconds(kGlideSeconds);
    }
}
