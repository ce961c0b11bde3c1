#pragma once
// LoadingBehaviour: the loading screen: fades in, loads a scene with a progress bar,
// fades out over the new scene. Without the screen it simply replaces the scene.

#include <functional>
#include <memory>
#include <string>

#include "core/singleton.h"
#include "platform/scene_loader.h"
#include "platform/timed_routine.h"
#include "platform/ui/fade_group.h"
#include "platform/ui/image_view.h"
#include "platform/ui/text_view.h"

class LoadingBehaviour : public Singleton<LoadingBehaviour> {
public:
    Ref<FadeGroup> canvasGroup;
    Ref<ImageView> UILoadingProcess;
    Ref<TextView> UILoadingInformation;
    std::function<void()> OnStartLoading;

    void ShowLoading(const std::string& sceneLoad, bool isFade, bool isUseSplashScreen, const std::string& message);
    TimedRoutine LoadingTime(std::string sceneLoad, bool isFade, bool isUseSplashScreen);

private:
    std::shared_ptr<AsyncLoad> load_;
};
