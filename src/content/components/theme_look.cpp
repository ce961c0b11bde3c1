/*
 * Gives a node the sprite and colours of the theme in force, 1 for Candy and 0 for the rest.
 * OnUpdate polls the theme and calls Apply when it differs from the one last applied. The helpers
 * only store the pairs; Apply puts them on the node.
 */
#include "content/components/theme_look.h"

#include "core/contains.h"
#include "platform/scene_node.h"
#include "platform/ui/image_view.h"
#include "platform/ui/text_view.h"
#include "play/game_play.h"

namespace content {

int ThemeLook::CurrentTheme() {
    if (GamePlay* play = GamePlay::Instance()) return play->GameThemes == Enums::Themes::Candy ? 1 : 0;
    return Contains::CurrentStyle() == Enums::Themes::Candy ? 1 : 0;
}

void ThemeLook::OnEnable() {
    RegisterSystem::OnEnable();
    applied_ = -1;
    Apply(CurrentTheme());
}

void ThemeLook::OnUpdate() {
    const int theme = CurrentTheme();
    if (theme != applied_) Apply(theme);
}

void ThemeLook::Apply(int theme) {
    applied_ = theme;
    SceneNode* node = Node();
    if (!node) return;
    const size_t t = theme == 1 ? 1 : 0;
    auto* image = node->GetComponent<ImageView>();
    // With just one sprite set, the other theme shows a null sprite.
    if (image && (sprites[0] || sprites[1])) image->sprite = sprites[t];
    if (!tint) return;
    if (image) image->color = colors[t];
    if (auto* text = node->GetComponent<TextView>()) text->color = colors[t];
}

ThemeLook* ThemedSprites(SceneNode* node, const Sprite* defaultSprite, const Sprite* candySprite) {
    auto* look = node->GetComponent<ThemeLook>();
    // An existing ThemeLook is reused, so one node can have both themed sprites and themed
    // colours.
    if (!look) look = node->AddComponent<ThemeLook>();
    look->sprites = {defaultSprite, candySprite};
    return look;
}

ThemeLook* ThemedColors(SceneNode* node, const Color& defaultColor, const Color& candyColor) {
    auto* look = node->GetComponent<ThemeLook>();
    if (!look) look = node->AddComponent<ThemeLook>();
    look->tint = true;
    look->colors = {defaultColor, candyColor};
    return look;
}

}  // namespace content
