/*
 * Applies the theme chosen by a button and marks the one in use. ChangeTheme hands the theme to
 * GamePlay first, because ShowCurrentTheme reads it back from there. The dialog's own content is
 * switched only at the next Show.
 */
#include "ui/dialog_themes.h"

#include "core/contains.h"
#include "platform/scene_node.h"
#include "play/game_play.h"
#include "services/sound_systems.h"

void DialogThemes::Show() {
    SwitchThemeContent(Content_Default.Get(), Content_Candy.Get());
    ShowCurrentTheme();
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
    // The closing dialog already shows the new choice.
    ShowCurrentTheme();
    Hide();
}

void DialogThemes::ShowCurrentTheme() {
    const GamePlay* play = GamePlay::Instance();
    // Without a GamePlay the style comes from Contains instead.
    const Enums::Themes current = play ? play->GameThemes : Contains::CurrentStyle();
    // An index is compared as a theme value, so the marks must stand in the order of
    // Enums::Themes.
    for (size_t id = 0; id < CurrentThemeMarks.size(); ++id)
        if (SceneNode* mark = CurrentThemeMarks[id].Get())
            mark->SetActive(static_cast<Enums::Themes>(id) == current);
}
