#pragma once
// ThemeLook: what a node shows in each theme (a sprite, a colour of its image or text),
// applied when the theme in force changes, in the middle of a game too.

#include <array>

#include "core/register_system.h"
#include "platform/render/image.h"
#include "platform/render/texture.h"

namespace content {

class ThemeLook : public RegisterSystem {
public:
    std::array<const Sprite*, 2> sprites{};  // both null: the sprite is left alone
    bool tint = false;
    std::array<Color, 2> colors{};

    // The game's theme while a game scene runs, else the stored one.
    static int CurrentTheme();

    void OnEnable() override;
    void OnUpdate() override;
    void Apply(int theme);

private:
    int applied_ = -1;
};

ThemeLook* ThemedSprites(class SceneNode* node, const Sprite* defaultSprite, const Sprite* candySprite);
ThemeLook* ThemedColors(class SceneNode* node, const Color& defaultColor, const Color& candyColor);

}  // namespace content
