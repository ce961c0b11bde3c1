/*
 * Compares the orientation with the remembered one at each update and calls GamePlay only when
 * they differ, so a steady screen causes no re-layout.
 */
#include "ui/mutil_resolution.h"

#include "platform/engine.h"
#include "play/game_play.h"

bool MutilResolution::IsPortraitView() const {
    // A square screen counts as landscape.
    return Engine::Get().ScreenWidth() < Engine::Get().ScreenHeight();
}

void MutilResolution::Awake() { instance_ = this; }

void MutilResolution::OnEnable() {
    RegisterSystem::OnEnable();
    // Only remembers the orientation: the game start lays the table out itself.
    IsPortrait = IsPortraitView();
}

void MutilResolution::OnDestroy() {
    // Clears the pointer only if it is still this object's, so a newer instance that has taken
    // over in Awake stays registered.
    if (instance_.Get() == this) instance_ = nullptr;
}

void MutilResolution::OnUpdate() {
    const bool portraitNow = IsPortraitView();
    if (!IsPortrait && portraitNow) {
        // Remembered before the call, so one turn asks for one switch.
        IsPortrait = true;
        UpdatePortraitContents();
    } else if (IsPortrait && !portraitNow) {
        IsPortrait = false;
        UpdateLandscapeContents();
    }
}

void MutilResolution::UpdatePortraitContents() {
    if (GamePlay* play = GamePlay::Instance()) play->UpdatePortrait();
}

void MutilResolution::UpdateLandscapeContents() {
    if (GamePlay* play = GamePlay::Instance()) play->UpdateLandscape();
}
