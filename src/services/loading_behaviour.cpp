#include "services/loading_behaviour.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/scene_loader.h"
#include "platform/scene_node.h"

namespace {
float Alpha(const Ref<FadeGroup>& group) { return group ? group->GetAlpha() : 0.0f; }

void SetAlpha(const Ref<FadeGroup>& group, float alpha) {
    if (FadeGroup* g = group.Get()) g->SetAlpha(std::clamp(alpha, 0.0f, 1.0f));
}

void SetFill(const Ref<ImageView>& bar, float fill) {
    if (ImageView* image = bar.Get()) image->fillAmount = std::clamp(fill, 0.0f, 1.0f);
}

float DeltaTime() { return Engine::Get().Time().deltaTime; }
}  // namespace

void LoadingBehaviour::ShowLoading(const std::string& sceneLoad, bool isFade, bool isUseSplashScreen,
                                   const std::string& message) {
    Node()->SetActive(true);
    if (TextView* text = UILoadingInformation.Get()) text->SetText(message);
    SetAlpha(canvasGroup, 0.0f);
    SetFill(UILoadingProcess, 0.0f);
    StartRoutine(LoadingTime(sceneLoad, isFade, isUseSplashScreen));
}

TimedRoutine LoadingBehaviour::LoadingTime(std::string sceneLoad, bool isFade, bool isUseSplashScreen) {
    if (isUseSplashScreen && isFade) {
        // A frame time of 0 would never raise it; without a panel there is nothing to fade.
        while (canvasGroup && Alpha(canvasGroup) < 1.0f) {
            SetAlpha(canvasGroup, Alpha(canvasGroup) + DeltaTime());
            co_await WaitFrame();
        }
    }

    if (OnStartLoading) {
        // Cleared before it runs, so that a callback that fails still runs only once.
        std::function<void()> callback = std::move(OnStartLoading);
        OnStartLoading = nullptr;
        callback();
    }

    if (!isUseSplashScreen) {
        GetEngine().Scenes().LoadScene(sceneLoad);
        Node()->SetActive(false);
        co_return;
    }

    load_ = GetEngine().Scenes().LoadSceneAsync(sceneLoad);
    // An unknown scene gives no load: the screen still fades out instead of waiting for ever.
    while (load_ && !load_->isDone) {
        SetFill(UILoadingProcess, load_->progress);
        co_await WaitFrame();
    }

    SetFill(UILoadingProcess, 1.0f);
    SetAlpha(canvasGroup, 1.0f);
    while (canvasGroup && Alpha(canvasGroup) > 0.0f) {
        SetAlpha(canvasGroup, Alpha(canvasGroup) - 2.0f * DeltaTime());
        co_await WaitFrame();
    }

    load_.reset();
    Node()->SetActive(false);
}
