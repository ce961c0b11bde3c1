#include "ui/dialog_themes.h"

#include "play/game_play.h"
#include "services/sound_systems.h"

void DialogThemes::Show() {
    SwitchThemeContent(Content_Default.Get(), Content_Candy.Get());
    DialogInterface::Show();
}

void DialogThemes::Close(std::function<void()> onClose) {
    Hide();
    if (onClose) onClose();
}

void DialogThemes::ChangeTheme(int id) {
    if (SoundSystems* sound = SoundSystems::Instance()) sound->PlaySound(Enums::SoundIndex::Press);
    // Only id 1 is Candy; every other button means the default theme.
    const Enums::Themes theme = id == 1 ? Enums::Themes::Candy : Enums::Themes::Default;
    if (GamePlay* play = GamePlay::Instance()) play->ChangeStyleCards(theme);
    Hide();
}
