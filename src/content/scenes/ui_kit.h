#pragma once
// Small builders for the HUD and the panels: nodes, themed pictures and texts, buttons
// with a plate, an icon and a caption. Positions and sizes are in points.

#include <functional>
#include <string>

#include "content/assets/ui_pieces.h"
#include "platform/render/image.h"
#include "platform/render/texture.h"
#include "platform/ui/text_view.h"
#include "platform/vec3.h"

class SceneNode;
class ImageView;
class ToggleView;

namespace content {

class HudButton;

SceneNode* MakeNode(const std::string& name, SceneNode* parent, const Vec3& local = {});
ImageView* AddImage(SceneNode* node, const Sprite* sprite, const Vec3& size, const Color& color = Color::White());
// The piece's picture for the theme in force (a ThemeLook switches it).
ImageView* AddPiece(SceneNode* node, Piece piece);
// A piece drawn for one theme only (panels inside Content_Default / Content_Candy).
ImageView* AddPieceOfTheme(SceneNode* node, Piece piece, int theme);

struct TextStyle {
    float size = 18;
    TextAlign align = TextAlign::Center;
    bool bold = false;
};
// A text in a theme's colour pair (default, candy).
TextView* AddText(SceneNode* parent, const std::string& name, const std::string& text, const Vec3& at,
                  const TextStyle& style, const Color& defaultColor, const Color& candyColor);
// A text in one colour.
TextView* AddPlainText(SceneNode* parent, const std::string& name, const std::string& text, const Vec3& at,
                       const TextStyle& style, const Color& color);

// Which colours a button's icon and caption take.
enum class ButtonTone { Secondary, Primary };

struct ButtonParts {
    SceneNode* node = nullptr;
    HudButton* button = nullptr;
    ImageView* plate = nullptr;
    ImageView* icon = nullptr;
    TextView* caption = nullptr;
};

ButtonParts MakeButton(SceneNode* parent, const std::string& name, Piece plate, const Vec3& at,
                       std::function<void()> onClick);
// An icon on the button; themed unless the HUD's theme switch owns it (themed = false).
ImageView* AddIcon(ButtonParts& button, const char* iconName, const Vec3& offset, float sizePoints, bool themed = true);
TextView* AddCaption(ButtonParts& button, const std::string& text, const Vec3& offset, const TextStyle& style,
                     ButtonTone tone);

// An on/off switch showing the switch pictures; its hit area is a little bigger.
ToggleView* MakeSwitch(SceneNode* parent, const std::string& name, const Vec3& at);

// The press sound, for bindings whose command plays none.
void PlayPressSound();

}  // namespace content
