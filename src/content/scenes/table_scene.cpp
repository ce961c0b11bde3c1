/*
 * Builds the table once for each of the four layouts and connects the results to the managers.
 * BuildLayout makes one layout's nodes in draw order (background, empty places, glow, anchors,
 * stock button) and returns the anchors in a Layout; BuildTable then copies each Layout into the
 * matching fields of the managers. All the roots are left inactive, so the table shows nothing
 * until one of them is switched on. Pictures follow the theme in one of two ways: through a
 * ThemeLook pair, or through the HUD's lists.
 */
#include "content/scenes/table_scene.h"

#include <string>

#include "content/assets/game_art.h"
#include "content/components/stock_pulse.h"
#include "content/components/theme_look.h"
#include "content/components/view_fill.h"
#include "content/scenes/scene_names.h"
#include "content/scenes/table_geometry.h"
#include "content/scenes/ui_kit.h"
#include "core/contains.h"
#include "platform/scene_node.h"
#include "platform/ui/animation_controller.h"
#include "platform/ui/button_view.h"
#include "platform/ui/image_view.h"
#include "platform/ui/mesh_view.h"
#include "play/game_play.h"
#include "table/hiden_cards_manager.h"
#include "table/playing_cards_manager.h"
#include "table/result_cards_manager.h"
#include "ui/hud_system.h"
#include "ui/touch_event_system.h"

namespace content {

namespace {

const Vec3 kCardSize{kCardWidth, kCardHeight, 0};
// The stock's button also covers its fanned top cards.
const Vec3 kStockButtonSize{kCardWidth + 0.3f, kCardHeight + 0.15f, 0};

// What BuildLayout hands back to BuildTable. The anchors are grouped in the managers' own content
// types, so each group can be assigned whole.
struct Layout {
    SceneNode* root = nullptr;
    PlayingCardsManager::TransformContent tableau;
    ResultCardsManager::TransformContents foundations;
    HidenCardsManager::TransformContents stock;
    AnimationController* hint = nullptr;
};

// Makes a card-sized picture with the sprite of theme 0. The caller decides how it follows the
// theme: it either adds a ThemedSprites pair or sets the current theme's sprite and registers the
// image with the HUD.
SceneNode* Place(const char* name, SceneNode* parent, const Vec3& at, const char* picture) {
    SceneNode* node = MakeNode(name, parent, at);
    AddImage(node, ArtSprite(node->GetEngine(), PlaceSpriteName(picture, 0)), kCardSize);
    return node;
}

Layout BuildLayout(int index, SceneNode* table, HudSystem* hud) {
    // The index has to follow the order of kLayoutNames: 0 and 1 are portrait, 2 and 3 landscape,
    // and the odd ones right-handed. Index 2 gives portrait = false and right = false, which is
    // "LandscapeLeft".
    const bool portrait = index < 2;
    const bool right = index % 2 == 1;
    // Read once, for the pictures that the HUD switches later; they must start in the theme
    // already in force.
    const int theme = Contains::CurrentStyle() == Enums::Themes::Candy ? 1 : 0;
    const PilePlaces places = LayoutPlaces(portrait, right);
    Layout l;
    l.root = MakeNode(kLayoutNames[index], table);

    // The felt (or the candy gradient) under everything; themed by the HUD's switch.
    SceneNode* background = MakeNode("Background", l.root);
    auto* mesh = background->AddComponent<MeshView>();
    mesh->material = ArtSprite(background->GetEngine(), BackgroundSpriteName(portrait, theme));
    background->AddComponent<ViewFill>();
    // The list is chosen by orientation, so after four layouts each of the two holds two
    // backgrounds. Without a HUD the background keeps the picture it was built with.
    if (hud)
        (portrait ? hud->imageContents.PortraitBackground : hud->imageContents.LandscapeBackground).emplace_back(mesh);

    // The empty places, earlier siblings of the anchors, so the cards cover them.
    for (int k = 0; k < 7; ++k) {
        SceneNode* mark = Place(("TableauPlace" + std::to_string(k + 1)).c_str(), l.root, places.tableau[k], "tableau");
        ThemedSprites(mark, ArtSprite(mark->GetEngine(), PlaceSpriteName("tableau", 0)), ArtSprite(mark->GetEngine(), PlaceSpriteName("tableau", 1)));
    }
    for (int k = 0; k < 4; ++k) {
        SceneNode* mark =
            Place(("FoundationPlace" + std::to_string(k + 1)).c_str(), l.root, places.foundations[k], "foundation");
        // Replaces the theme 0 sprite that Place set. This picture gets no ThemedSprites pair,
        // because the HUD's list below is what switches it.
        mark->GetComponent<ImageView>()->sprite = ArtSprite(mark->GetEngine(), PlaceSpriteName("foundation", theme));
        if (hud) hud->imageContents.ImageResultCards.emplace_back(mark->GetComponent<ImageView>());
    }
    SceneNode* stockMark = Place("StockPlace", l.root, places.stock, "stock");
    stockMark->GetComponent<ImageView>()->sprite = ArtSprite(stockMark->GetEngine(), PlaceSpriteName("stock", theme));
    if (hud) hud->imageContents.ResetCards.emplace_back(stockMark->GetComponent<ImageView>());
    SceneNode* wasteMark = Place("WastePlace", l.root, places.waste, "waste");
    ThemedSprites(wasteMark, ArtSprite(wasteMark->GetEngine(), PlaceSpriteName("waste", 0)), ArtSprite(wasteMark->GetEngine(), PlaceSpriteName("waste", 1)));

    // The hint's glow lies under the stock's cards, so it shows as a halo around them.
    SceneNode* glow = MakeNode("StockGlow", l.root, places.stock);
    // The last colour has alpha 0, so the halo is invisible until its alpha is raised. At 1.4 by
    // 1.3 card sizes it sticks out past the card on every side.
    auto* glowImage =
        AddImage(glow, ArtSprite(glow->GetEngine(), GlowSpriteName(0)), {kCardWidth * 1.4f, kCardHeight * 1.3f, 0}, Color(1, 1, 1, 0));
    ThemedSprites(glow, ArtSprite(glow->GetEngine(), GlowSpriteName(0)), ArtSprite(glow->GetEngine(), GlowSpriteName(1)));

    // The anchors.
    Ref<SceneNode>* tableau[] = {&l.tableau.TransformCards_1, &l.tableau.TransformCards_2, &l.tableau.TransformCards_3,
                                 &l.tableau.TransformCards_4, &l.tableau.TransformCards_5, &l.tableau.TransformCards_6,
                                 &l.tableau.TransformCards_7};
    // The manager's fields are numbered members, not an array; the pointers above let one loop
    // fill them. k = 0 makes "Tableau1" for TransformCards_1, so the order of the pointers must
    // match the numbers.
    for (int k = 0; k < 7; ++k) *tableau[k] = MakeNode("Tableau" + std::to_string(k + 1), l.root, places.tableau[k]);
    Ref<SceneNode>* foundations[] = {&l.foundations.TransformCards_1, &l.foundations.TransformCards_2,
                                     &l.foundations.TransformCards_3, &l.foundations.TransformCards_4};
    for (int k = 0; k < 4; ++k)
        *foundations[k] = MakeNode("Foundation" + std::to_string(k + 1), l.root, places.foundations[k]);
    SceneNode* stockAnchor = MakeNode("Stock", l.root, places.stock);
    l.stock.TransformCardsHidden = stockAnchor;
    l.stock.TransformCardsShower = MakeNode("Waste", l.root, places.waste);

    // After the anchors: above the resting stock cards, which would take the tap otherwise.
    const float fanSide = (portrait != right) ? -1.0f : 1.0f;
    // Shifted 0.1 towards the side the stock fans to, by the same rule as in TableBounds. With the
    // extra width of 0.3 the button reaches 0.25 past the resting card on the fan side and 0.05 on
    // the other.
    SceneNode* button = MakeNode("StockButton", l.root, places.stock + Vec3(fanSide * 0.1f, 0, 0));
    auto* stockButton = button->AddComponent<ButtonView>();
    stockButton->size = kStockButtonSize;
    // The touch system is looked up at the moment of the tap and not captured here, so the button
    // holds no pointer to it, and a tap while there is none does nothing.
    stockButton->onClick = [] {
        if (TouchEventSystem* touch = TouchEventSystem::Instance()) touch->TouchShowHintCards();
    };

    SceneNode* hint = MakeNode("StockHint", l.root, places.stock);
    l.hint = hint->AddComponent<AnimationController>();
    auto* pulse = hint->AddComponent<StockPulse>();
    // The pulse works on objects of this same layout: the controller beside it, the glow under the
    // cards and the stock's anchor.
    pulse->controller = l.hint;
    pulse->glow = glowImage;
    pulse->stock = stockAnchor;

    // Switched off only after every child is in place.
    l.root->SetActive(false);
    return l;
}

}  // namespace

SceneNode* BuildTable(const TableManagers& m) {
    // The engine is taken from the play manager, so that one must be given; the pile managers and
    // the HUD may be null and are then left out.
    SceneNode* table = SceneNode::Create(m.play->GetEngine(), kTableRoot);
    Layout layouts[4];
    for (int i = 0; i < 4; ++i) layouts[i] = BuildLayout(i, table, m.hud);
    // Short names for the four results, in the order of kLayoutNames. Changing that order means
    // changing these lines and the index arithmetic in BuildLayout together.
    const Layout& pl = layouts[0];
    const Layout& pr = layouts[1];
    const Layout& ll = layouts[2];
    const Layout& lr = layouts[3];

    if (m.tableau) {
        m.tableau->PortraitContentOnLeft = pl.tableau;
        m.tableau->PortraitContentOnRight = pr.tableau;
        m.tableau->LandscapeContentOnLeft = ll.tableau;
        m.tableau->LandscapeContentOnRight = lr.tableau;
    }
    if (m.foundations) {
        m.foundations->PortraitTransformOnLeft = pl.foundations;
        m.foundations->PortraitTransformOnRight = pr.foundations;
        m.foundations->LandscapeTransformOnLeft = ll.foundations;
        m.foundations->LandscapeTransformOnRight = lr.foundations;
    }
    if (m.stock) {
        m.stock->PortraitTransformOnLeft = pl.stock;
        m.stock->PortraitTransformOnRight = pr.stock;
        m.stock->LandscapeTransformOnLeft = ll.stock;
        m.stock->LandscapeTransformOnRight = lr.stock;
        // Appended in layout order, so entry 2 belongs to the left-handed landscape layout. As
        // with the HUD's lists, building a second table for the same managers would add to the
        // entries instead of replacing them.
        for (const Layout& l : layouts) m.stock->AnimationHint.emplace_back(l.hint);
    }
    if (m.play) {
        m.play->PortraitLeftTransform = pl.root;
        m.play->PortraitRightTransform = pr.root;
        m.play->LandscapeLeftTransform = ll.root;
        m.play->LandscapeRightTransform = lr.root;
    }
    return table;
}

}  // namespace content
