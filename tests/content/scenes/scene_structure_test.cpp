// The game scene as the game's flows expect it: persistent managers alone on their
// roots, the managers of a game in start order, the anchors at the layout's places with
// the empty places under them and the stock's button over them, the holder of moving
// cards above the table, and the HUD's layers in order.

#include <gtest/gtest.h>

#include <string>

#include "cards/data_system.h"
#include "content/scenes/game_session.h"
#include "content/scenes/table_geometry.h"
#include "core/update_system.h"
#include "platform/scene_node.h"
#include "platform/ui/button_view.h"
#include "play/game_play.h"
#include "services/sound_systems.h"
#include "table/helper_cards_manager.h"
#include "table/hiden_cards_manager.h"
#include "ui/dialog_system.h"
#include "ui/hud_system.h"

namespace {

using SceneStructureTest = GameSessionTest;

// Returns the index of the first root with this name that isn't pending destruction, or -1 when
// there is none. Skipping roots marked for destruction keeps one that is on its way out from
// standing in for its live namesake. Since -1 is smaller than any real index, a less-than
// comparison with a missing name on the left would pass, so a caller has to establish that the
// name exists first.
int RootIndex(Engine& e, const std::string& name) {
    for (int i = 0; i < e.RootCount(); ++i)
        if (e.Root(i)->name == name && !e.Root(i)->IsPendingDestroy()) return i;
    return -1;
}

TEST_F(SceneStructureTest, PersistentManagersEachKeepTheirOwnRoot) {
    GameSession s;
    ASSERT_TRUE(s.ReachWaiting());
    for (const char* name : {"UpdateSystem", "PoolSystem", "DataSystem", "GameManager", "SoundSystems", "Loading"}) {
        SceneNode* root = s.engine.FindRoot(name);
        ASSERT_NE(root, nullptr) << name;
        EXPECT_TRUE(root->IsKeptAcrossScenes()) << name;
    }
    for (const char* name : {"Managers", "Table", "HintGhost", "MovingCards", "FocusRing", "HUD"}) {
        // The presence check has to be fatal, because the next line feeds the same result into
        // Root() as an index and -1 is no valid one.
        ASSERT_GE(RootIndex(s.engine, name), 0) << name;
        EXPECT_FALSE(s.engine.Root(RootIndex(s.engine, name))->IsKeptAcrossScenes()) << name;
    }
    // The dispatcher first, the deck builder before the game start, moving cards above
    // the table and the ghost, the HUD in screen space.
    EXPECT_EQ(RootIndex(s.engine, "UpdateSystem"), 0);
    // These comparisons mean something only because the loops above have already asserted that
    // each of the names exists; a -1 on the left would satisfy them.
    EXPECT_LT(RootIndex(s.engine, "GameManager"), RootIndex(s.engine, "Managers"));
    EXPECT_LT(RootIndex(s.engine, "Table"), RootIndex(s.engine, "HintGhost"));
    EXPECT_LT(RootIndex(s.engine, "HintGhost"), RootIndex(s.engine, "MovingCards"));
    EXPECT_LT(RootIndex(s.engine, "MovingCards"), RootIndex(s.engine, "FocusRing"));
    EXPECT_EQ(s.engine.FindRoot("HUD")->renderSpace, RenderSpace::Screen);
    EXPECT_EQ(HelperCardsManager::Instance()->holderDefault.Get(), s.engine.FindRoot("MovingCards"));
    SceneNode* managers = s.engine.FindRoot("Managers");
    // Sibling indices count within one parent, so this orders two children of the same Managers
    // root, whereas RootIndex orders the roots themselves.
    EXPECT_LT(managers->FindChild("MutilResolution")->SiblingIndex(), managers->FindChild("GamePlay")->SiblingIndex());
}

TEST_F(SceneStructureTest, ContentFillsTheManagers) {
    GameSession s;
    ASSERT_TRUE(s.ReachWaiting());
    DataSystem* data = DataSystem::Instance();
    // Fatal, because the loop below asks for themes 0 and 1 and both have to be there.
    ASSERT_EQ(data->cardStyle.size(), 2u);
    for (int theme = 0; theme < 2; ++theme) {
        ASSERT_NE(data->GetCardsData(theme), nullptr);
        // One entry for each card of a full deck, 4 suits of 13. The default card is fetched
        // through a call of its own and isn't looked for among the 52.
        EXPECT_EQ(data->GetCardsData(theme)->size(), 52u);
        EXPECT_NE(data->GetDefaultCard(theme), nullptr);
    }
    EXPECT_TRUE(static_cast<bool>(data->cardTemplate));
    SoundSystems* sound = SoundSystems::Instance();
    EXPECT_EQ(sound->soundLibrary.size(), 2u);
    EXPECT_EQ(sound->musicLibrary.size(), 6u);
    // Root() gives the topmost node above the player. Being equal to the manager's own node, it
    // proves both that the manager sits on a root and that the player hangs beneath it, so
    // whatever keeps that root across scenes keeps the player too.
    EXPECT_EQ(sound->MusicPlayer->Node()->Root(), sound->Node()) << "the players survive with the manager";
    DialogSystem* dialogs = DialogSystem::Instance();
    EXPECT_TRUE(static_cast<bool>(dialogs->templateDialogYesNo));
    EXPECT_TRUE(static_cast<bool>(dialogs->templateDialogOptions));
    EXPECT_TRUE(static_cast<bool>(dialogs->templateDialogThemes));
    HudSystem* hud = HudSystem::Instance();
    EXPECT_EQ(hud->spriteContents.size(), 2u);
    EXPECT_EQ(hud->imageContents.ImageResultCards.size(), 16u);
    EXPECT_EQ(hud->imageContents.PortraitBackground.size(), 2u);
    EXPECT_EQ(hud->imageContents.LandscapeBackground.size(), 2u);
    EXPECT_EQ(hud->barMenu.size(), 1u);
    EXPECT_NE(hud->HudUI.Get(), nullptr);
    EXPECT_EQ(HidenCardsManager::Instance()->AnimationHint.size(), 4u);
}

TEST_F(SceneStructureTest, AnchorsLieAtTheLayoutPlacesWithPlacesUnderAndTheStockButtonOver) {
    GameSession s;
    ASSERT_TRUE(s.ReachWaiting());
    // The order of the names must match the two flags derived from i below: the first two are
    // portrait, and odd indices are right-handed. For example, i = 1 is PortraitRight and asks for
    // LayoutPlaces(true, true), while i = 2 is LandscapeLeft and asks for LayoutPlaces(false,
    // false). Reordering the names alone would compare a layout with another one's places.
    const char* names[4] = {"PortraitLeft", "PortraitRight", "LandscapeLeft", "LandscapeRight"};
    SceneNode* table = s.engine.FindRoot("Table");
    for (int i = 0; i < 4; ++i) {
        SceneNode* layout = table->FindChild(names[i]);
        ASSERT_NE(layout, nullptr) << names[i];
        const content::PilePlaces p = content::LayoutPlaces(i < 2, i % 2 == 1);
        for (int k = 0; k < 7; ++k) {
            // Node names count from 1 and the arrays from 0, so k = 0 is Tableau1 and k = 6 is
            // Tableau7. The foundations follow the same scheme.
            SceneNode* anchor = layout->FindChild("Tableau" + std::to_string(k + 1));
            ASSERT_NE(anchor, nullptr);
            EXPECT_EQ(anchor->Position(), p.tableau[k]) << names[i] << " tableau " << k;
            SceneNode* place = layout->FindChild("TableauPlace" + std::to_string(k + 1));
            // The empty place and its anchor are both children of this layout, which is what makes
            // their sibling indices comparable. A lower index is drawn earlier and so lies
            // underneath.
            EXPECT_LT(place->SiblingIndex(), anchor->SiblingIndex()) << "drawn before the cards";
        }
        for (int k = 0; k < 4; ++k) {
            SceneNode* anchor = layout->FindChild("Foundation" + std::to_string(k + 1));
            EXPECT_EQ(anchor->Position(), p.foundations[k]) << names[i] << " foundation " << k;
            EXPECT_LT(layout->FindChild("FoundationPlace" + std::to_string(k + 1))->SiblingIndex(),
                      anchor->SiblingIndex());
        }
        SceneNode* stock = layout->FindChild("Stock");
        EXPECT_EQ(stock->Position(), p.stock);
        EXPECT_EQ(layout->FindChild("Waste")->Position(), p.waste);
        SceneNode* button = layout->FindChild("StockButton");
        ASSERT_NE(button->GetComponent<ButtonView>(), nullptr);
        // The button must come after both the stock and the waste among the layout's children; a
        // pile moved behind it in the order would be drawn over it.
        EXPECT_GT(button->SiblingIndex(), stock->SiblingIndex()) << "above the resting stock cards";
        EXPECT_GT(button->SiblingIndex(), layout->FindChild("Waste")->SiblingIndex());
        // Index 0 makes the background the first child, beneath everything else in its layout.
        EXPECT_EQ(layout->FindChild("Background")->SiblingIndex(), 0);
    }
}

TEST_F(SceneStructureTest, HudLayersComeInDrawOrder) {
    GameSession s;
    ASSERT_TRUE(s.ReachWaiting());
    SceneNode* hud = s.engine.FindRoot("HUD");
    // Starts below any real index so that the first layer passes wherever it stands. After that
    // each layer must lie strictly above the one before it; other children may sit in between,
    // since only the relative order is checked.
    int last = -1;
    for (const char* name : {"Playing", "Blur", "ModePanel", "Banner", "Dialogs"}) {
        SceneNode* layer = hud->FindChild(name);
        ASSERT_NE(layer, nullptr) << name;
        EXPECT_GT(layer->SiblingIndex(), last) << name;
        last = layer->SiblingIndex();
    }
    // Ties the layers found by name to the nodes the managers really hold. Without this the order
    // above could be right for nodes that the game never shows or hides.
    EXPECT_EQ(GamePlay::Instance()->blur->Node(), hud->FindChild("Blur"));
    EXPECT_EQ(DialogSystem::Instance()->Node(), hud->FindChild("Dialogs"));
    EXPECT_EQ(HudSystem::Instance()->UIBanner.Get(), hud->FindChild("Banner"));
}

}  // namespace
