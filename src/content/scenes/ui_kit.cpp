/*
 * A layered set of builders: MakeNode places a node, AddImage and AddPlainText put a view on one,
 * and the piece, button, icon, caption and switch builders combine these. Themed variants start
 * with the look of theme 0 and register both looks with a ThemeLook helper, while the plain ones
 * keep the look they were given. Each returns what it built, so the caller can go on wiring it.
 */
#include "content/scenes/ui_kit.h"

#include "content/assets/game_art.h"
#include "content/assets/palette.h"
#include "content/components/hud_button.h"
#include "content/components/theme_look.h"
#include "platform/scene_node.h"
#include "platform/ui/image_view.h"
#include "platform/ui/toggle_view.h"
#include "services/sound_systems.h"

namespace content {

// The position is relative to the parent, so moving a button's node takes its icon and caption
// along.
SceneNode* MakeNode(const std::string& name, SceneNode* parent, const Vec3& local) {
    SceneNode* node = SceneNode::Create(name, parent);
    node->SetLocalPosition(local);
    return node;
}

ImageView* AddImage(SceneNode* node, const Sprite* sprite, const Vec3& size, const Color& color) {
    auto* image = node->AddComponent<ImageView>();
    image->sprite = sprite;
    image->size = size;
    image->color = color;
    return image;
}

ImageView* AddPiece(SceneNode* node, Piece piece) {
    // The size is set once and does not depend on the theme; only the sprite changes with it.
    ImageView* image = AddImage(node, ArtSprite(node->GetEngine(), PieceSpriteName(piece, 0)), PieceViewSize(piece));
    ThemedSprites(node, ArtSprite(node->GetEngine(), PieceSpriteName(piece, 0)), ArtSprite(node->GetEngine(), PieceSpriteName(piece, 1)));
    return image;
}

ImageView* AddPieceOfTheme(SceneNode* node, Piece piece, int theme) {
    return AddImage(node, ArtSprite(node->GetEngine(), PieceSpriteName(piece, theme)), PieceViewSize(piece));
}

TextView* AddPlainText(SceneNode* parent, const std::string& name, const std::string& text, const Vec3& at,
                       const TextStyle& style, const Color& color) {
    SceneNode* node = MakeNode(name, parent, at);
    auto* view = node->AddComponent<TextView>();
    view->text = text;
    view->fontSize = style.size;
    view->align = style.align;
    view->bold = style.bold;
    view->color = color;
    return view;
}

TextView* AddText(SceneNode* parent, const std::string& name, const std::string& text, const Vec3& at,
                  const TextStyle& style, const Color& defaultColor, const Color& candyColor) {
    TextView* view = AddPlainText(parent, name, text, at, style, defaultColor);
    // The colours go to the node that AddPlainText made, reached through the view it returned.
    ThemedColors(view->Node(), defaultColor, candyColor);
    return view;
}

namespace {
// Anything other than Primary takes the secondary text colour.
Color ToneColor(ButtonTone tone, int theme) {
    const UiPalette p = PaletteFor(theme);
    return tone == ButtonTone::Primary ? p.primaryText : p.secondaryText;
}
}  // namespace

ButtonParts MakeButton(SceneNode* parent, const std::string& name, Piece plate, const Vec3& at,
                       std::function<void()> onClick) {
    ButtonParts parts;
    parts.node = MakeNode(name, parent, at);
    parts.plate = AddPiece(parts.node, plate);
    parts.button = parts.node->AddComponent<HudButton>();
    // The tap area comes from the piece's own size, while the picture is sized by PieceViewSize in
    // AddPiece.
    const PieceSize& piece = SizeOf(plate);
    parts.button->size = {piece.width, piece.height, 0};
    parts.button->onClick = std::move(onClick);
    return parts;
}

// Records the icon in the caller's ButtonParts as well as returning it. With themed = false it
// keeps the sprite of theme 0 until its owner sets another.
ImageView* AddIcon(ButtonParts& button, const char* iconName, const Vec3& offset, float sizePoints, bool themed) {
    SceneNode* node = MakeNode("Icon", button.node, offset);
    button.icon = AddImage(node, ArtSprite(node->GetEngine(), IconSpriteName(iconName, 0)), {sizePoints, sizePoints, 0});
    if (themed) ThemedSprites(node, ArtSprite(node->GetEngine(), IconSpriteName(iconName, 0)), ArtSprite(node->GetEngine(), IconSpriteName(iconName, 1)));
    return button.icon;
}

TextView* AddCaption(ButtonParts& button, const std::string& text, const Vec3& offset, const TextStyle& style,
                     ButtonTone tone) {
    // Both colours of the tone are passed on, so the caption changes with the theme without
    // further wiring.
    button.caption = AddText(button.node, "Caption", text, offset, style, ToneColor(tone, 0), ToneColor(tone, 1));
    return button.caption;
}

ToggleView* MakeSwitch(SceneNode* parent, const std::string& name, const Vec3& at) {
    SceneNode* node = MakeNode(name, parent, at);
    auto* toggle = node->AddComponent<ToggleView>();
    const PieceSize& piece = SizeOf(Piece::SwitchOn);
    // The additions are totals: centred on the switch, they give 12 points more on the left and
    // right and 8 more above and below.
    toggle->size = {piece.width + 24, piece.height + 16, 0};
    SceneNode* on = MakeNode("On", node);
    AddPiece(on, Piece::SwitchOn);
    SceneNode* off = MakeNode("Off", node);
    AddPiece(off, Piece::SwitchOff);
    toggle->onGraphic = on;
    toggle->offGraphic = off;
    // Both pictures lie in the same place, so one has to be hidden; a new switch shows the off
    // picture.
    on->SetActive(false);
    return toggle;
}

void PlayPressSound() {
    // Silent when there is no sound system, so bindings can call this without checking.
    if (SoundSystems* sound = SoundSystems::Instance()) sound->PlaySound(Enums::SoundIndex::Press);
}

}  // namespace content
