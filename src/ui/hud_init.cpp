#include "ui/hud_init.h"

#include "core/contains.h"
#include "platform/scene_node.h"

void HudInit::OnEnable() {
    // Contains::CurrentStyle reads "Style" as the display does: only "Default" is Default.
    const bool isDefault = Contains::CurrentStyle() == Enums::Themes::Default;
    if (SceneNode* node = Default_Style.Get()) node->SetActive(isDefault);
    if (SceneNode* node = Candy_Style.Get()) node->SetActive(!isDefault);
}
