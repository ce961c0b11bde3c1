/*
 * Builds what the run needs before the game scene exists. BuildStartupScene makes three roots in a
 * fixed order: the dispatcher, the loading screen and the node with GameInit. The loading screen
 * is put together piece by piece, and its fade group, bar and message are handed to
 * LoadingBehaviour, which drives them from then on through those pointers.
 */
#include "content/scenes/startup_scene.h"

#include "content/assets/palette.h"
#include "content/components/hud_button.h"
#include "content/components/screen_anchor.h"
#include "content/components/screen_fit.h"
#include "content/components/theme_look.h"
#include "content/scenes/scene_names.h"
#include "content/scenes/ui_kit.h"
#include "core/update_system.h"
#include "platform/engine.h"
#include "platform/scene_node.h"
#include "platform/ui/fade_group.h"
#include "platform/ui/image_view.h"
#include "services/game_init.h"
#include "services/loading_behaviour.h"

namespace content {

namespace {

void BuildLoadingScreen(Engine& engine) {
    // The loading behaviour switches its own node on and off: the whole root is the
    // screen, inactive between loads.
    SceneNode* root = SceneNode::Create(engine, kLoadingRoot);
    // Screen space keeps the loading screen apart from the table's world units, so the offsets
    // below are in points.
    root->renderSpace = RenderSpace::Screen;
    auto* loading = root->AddComponent<LoadingBehaviour>();
    loading->IsPersistence = true;

    SceneNode* screen = MakeNode(kLoadingScreen, root);
    auto* group = screen->AddComponent<FadeGroup>();
    // Starts fully transparent, so nothing flashes up before the group's alpha is raised.
    group->SetAlpha(0);
    loading->canvasGroup = group;

    // Made before the panel, the texts and the bar, so that as the earliest sibling it lies under
    // them.
    SceneNode* backdrop = MakeNode("Backdrop", screen);
    AddImage(backdrop, nullptr, {1, 1, 0}, PaletteFor(0).backdrop);
    ThemedColors(backdrop, PaletteFor(0).backdrop, PaletteFor(1).backdrop);
    backdrop->AddComponent<HudButton>()->pressedScale = 1.0f;  // nothing under it takes a tap
    StretchOverScreen(backdrop);

    AddPiece(MakeNode("Panel", screen), Piece::LoadingPanel);
    const Color text[2] = {PaletteFor(0).text, PaletteFor(1).text};
    const Color muted[2] = {PaletteFor(0).mutedText, PaletteFor(1).mutedText};
    AddText(screen, "Title", "Quorvane", {0, 44, 0}, {44, TextAlign::Center, true}, text[0], text[1]);
    AddText(screen, "Subtitle", "Klondike patience", {0, 6, 0}, {17, TextAlign::Center, false}, muted[0], muted[1]);
    AddPiece(MakeNode("Track", screen, {0, -34, 0}), Piece::BarTrack);
    ImageView* bar = AddPiece(MakeNode("Bar", screen, {0, -34, 0}), Piece::BarFill);
    // The fill shares the track's position, so at 0 only the empty track shows.
    bar->fillAmount = 0;
    loading->UILoadingProcess = bar;
    loading->UILoadingInformation =
        AddText(screen, "Message", "", {0, -64, 0}, {15, TextAlign::Center, false}, muted[0], muted[1]);
}

}  // namespace

void BuildStartupScene(Engine& engine) {
    // The dispatcher first: everything enabled after it registers with it.
    SceneNode::Create(engine, "UpdateSystem")->AddComponent<UpdateSystem>()->IsPersistence = true;
    BuildLoadingScreen(engine);
    SceneNode* init = SceneNode::Create(engine, "GameInit");
    init->AddComponent<ScreenFit>();
    init->AddComponent<GameInit>();
}

}  // namespace content
