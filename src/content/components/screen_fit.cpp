#include "content/components/screen_fit.h"

#include "content/assets/game_art.h"
#include "content/scenes/camera_fit.h"
#include "platform/engine.h"

namespace content {

void FitScreen(Engine& engine) {
    FitCameras(engine);
    RefreshArtForScreen(engine);
}

void ScreenFit::OnEnable() {
    RegisterSystem::OnEnable();
    OnUpdate();
}

void ScreenFit::OnUpdate() {
    Engine& engine = Engine::Get();
    if (engine.ScreenWidth() != seenWidth_ || engine.ScreenHeight() != seenHeight_) {
        seenWidth_ = engine.ScreenWidth();
        seenHeight_ = engine.ScreenHeight();
        FitScreen(engine);
    }
    PollArt(engine);
}

}  // namespace content
