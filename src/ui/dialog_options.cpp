#include "ui/dialog_options.h"

#include "core/contains.h"
#include "platform/engine.h"
#include "play/game_play.h"
#include "play/winnable_deals.h"
#include "services/sound_systems.h"
#include "ui/dialog_system.h"
#include "ui/mutil_resolution.h"

namespace {
void ShowState(const std::vector<Ref<ToggleView>>& toggles, bool on) {
    // Showing the current state must not apply it again.
    for (const Ref<ToggleView>& toggle : toggles)
        if (ToggleView* view = toggle.Get()) view->SetIsOnWithoutNotify(on);
}

void Listen(const std::vector<Ref<ToggleView>>& toggles, const std::function<void(bool)>& handler) {
    for (const Ref<ToggleView>& toggle : toggles)
        if (ToggleView* view = toggle.Get()) view->AddListener(handler);
}
}  // namespace

void DialogOptions::OnEnable() {
    ShowState(Handle, Contains::IsRightHanded());
    ShowState(Sound, Contains::IsSoundOn);
    ShowState(Music, Contains::IsMusicOn);
    ShowState(FourColours, Contains::IsFourColourSuits());
    ShowState(LargeIndices, Contains::IsLargeIndices());
    ShowState(ReducedMotion, Contains::IsReducedMotion());
    ShowState(WinnableDealsOnly, Contains::IsWinnableDealsOnly());
}

void DialogOptions::Start() {
    // One handler of each kind for the whole program, shared by every switch.
    static const std::function<void(bool)> handleChanged = &DialogOptions::OnHandleChanged;
    static const std::function<void(bool)> soundChanged = &DialogOptions::OnSoundChanged;
    static const std::function<void(bool)> musicChanged = &DialogOptions::OnMusicChanged;
    Listen(Handle, handleChanged);
    Listen(Sound, soundChanged);
    Listen(Music, musicChanged);
    static const std::function<void(bool)> motionChanged = &DialogOptions::OnReducedMotionChanged;
    Listen(ReducedMotion, motionChanged);
    static const std::function<void(bool)> winnableChanged = &DialogOptions::OnWinnableDealsChanged;
    Listen(WinnableDealsOnly, winnableChanged);
    // The face switches store their setting, then this dialog's scene redraws the faces.
    Ref<DialogOptions> self = this;
    auto faces = [self](void (*store)(bool)) {
        return [self, store](bool value) {
            store(value);
            if (DialogOptions* d = self.Get(); d && d->OnCardFacesChanged) d->OnCardFacesChanged();
        };
    };
    Listen(FourColours, faces(&Contains::SetIsFourColourSuits));
    Listen(LargeIndices, faces(&Contains::SetIsLargeIndices));
}

void DialogOptions::Show() {
    SwitchThemeContent(Content_Default.Get(), Content_Candy.Get());
    DialogInterface::Show();
}

void DialogOptions::Close(std::function<void()> onClose) {
    Hide();
    if (onClose) onClose();
}

void DialogOptions::ShowThemesDialog() {
    if (DialogSystem* dialogs = DialogSystem::Instance()) dialogs->ShowDialogThemes();
}

void DialogOptions::OnHandleChanged(bool value) {
    Contains::SetIsRightHanded(value);
    // The table takes the new hand at once, with the dialog still open.
    GamePlay* play = GamePlay::Instance();
    MutilResolution* resolution = MutilResolution::Instance();
    if (!play || !resolution) return;
    if (resolution->IsPortrait)
        play->UpdatePortrait();
    else
        play->UpdateLandscape();
}

void DialogOptions::OnSoundChanged(bool value) {
    Contains::IsSoundOn = value;
    SoundSystems* sound = SoundSystems::Instance();
    if (!sound) return;
    if (value)
        sound->EnableSound();
    else
        sound->DisableSound();
}

void DialogOptions::OnMusicChanged(bool value) {
    Contains::IsMusicOn = value;
    SoundSystems* sound = SoundSystems::Instance();
    if (!sound) return;
    if (value)
        sound->EnableMusic();
    else
        sound->DisableMusic();
}

void DialogOptions::OnWinnableDealsChanged(bool value) {
    // Read at the next deal: the game on the table stays as it is. The search for deals
    // starts now, so that some are ready by then.
    Contains::SetIsWinnableDealsOnly(value);
    if (WinnableDeals* deals = WinnableDeals::Instance()) deals->Wake();
}

void DialogOptions::OnReducedMotionChanged(bool value) {
    Contains::SetIsReducedMotion(value);
    Engine::Get().SetReducedMotion(value);
}
