#include "content/scenes/playing_scene.h"

#include <string>

#include "cards/data_system.h"
#include "cards/pool_system.h"
#include "content/assets/card_data.h"
#include "content/assets/game_art.h"
#include "content/assets/game_sounds.h"
#include "content/components/button_ring.h"
#include "content/components/focus_ring.h"
#include "content/components/ghost_halo.h"
#include "content/components/screen_fit.h"
#include "content/components/theme_look.h"
#include "content/scenes/card_template.h"
#include "content/scenes/hud_scene.h"
#include "content/scenes/scene_names.h"
#include "content/scenes/table_geometry.h"
#include "content/scenes/table_scene.h"
#include "core/update_system.h"
#include "platform/audio/audio.h"
#include "platform/engine.h"
#include "platform/scene_node.h"
#include "platform/ui/image_view.h"
#include "play/game_manager.h"
#include "play/game_play.h"
#include "play/save_game_system.h"
#include "play/statistics_system.h"
#include "play/hint_cards_manager.h"
#include "play/time_system.h"
#include "play/undo_system.h"
#include "play/winnable_deals.h"
#include "services/sound_systems.h"
#include "table/helper_cards_manager.h"
#include "table/hiden_cards_manager.h"
#include "table/playing_cards_manager.h"
#include "table/result_cards_manager.h"
#include "ui/hud_system.h"
#include "ui/announcer.h"
#include "ui/button_focus.h"
#include "ui/can_win_question.h"
#include "ui/mutil_resolution.h"
#include "ui/table_focus.h"
#include "ui/touch_event_system.h"

namespace content {

namespace {

// A manager that outlives the scene: alone on its root, which its singleton keeps.
template <typename T>
T* Persistent(Engine& engine, const std::string& name) {
    T* manager = SceneNode::Create(engine, name)->AddComponent<T>();
    manager->IsPersistence = true;
    return manager;
}

template <typename T>
T* Manager(SceneNode* managers, const std::string& name) {
    return SceneNode::Create(name, managers)->AddComponent<T>();
}

SoundSource* Player(SceneNode* parent, const char* name, float volume) {
    auto* source = SceneNode::Create(name, parent)->AddComponent<SoundSource>();
    source->SetVolume(volume);
    return source;
}

void BuildSound(Engine& engine, const GameSounds& clips) {
    SceneNode* root = SceneNode::Create(engine, "SoundSystems");
    // The players first, so they exist when the manager's creation step looks for them.
    SoundSource* music = Player(root, "MusicPlayer", SoundSystems::MusicVolume);
    SoundSource* sounds = Player(root, "SoundPlayer", SoundSystems::SoundVolume);
    auto* system = root->AddComponent<SoundSystems>();
    system->IsPersistence = true;
    system->MusicPlayer = music;
    system->SoundPlayer = sounds;
    system->soundItems = {{Enums::SoundIndex::Draw, &clips.draw}, {Enums::SoundIndex::Press, &clips.press}};
    system->musicItems = {{Enums::MusicIndex::Background_I, &clips.background[0]},
                          {Enums::MusicIndex::Background_II, &clips.background[1]},
                          {Enums::MusicIndex::Background_III, &clips.background[2]},
                          {Enums::MusicIndex::WinMusic, &clips.win},
                          {Enums::MusicIndex::LoseMusic, &clips.lose},
                          {Enums::MusicIndex::StartMusic, &clips.start}};
}

SceneNode* BuildHintGhost(HintCardsManager* hint) {
    SceneNode* holder = SceneNode::Create(hint->GetEngine(), kHintGhostRoot);
    SceneNode* halo = SceneNode::Create("GhostHalo", holder);
    auto* haloImage = halo->AddComponent<ImageView>();
    haloImage->sprite = ArtSprite(halo->GetEngine(), GlowSpriteName(0));
    haloImage->size = {kCardWidth * 1.4f, kCardHeight * 1.3f, 0};
    ThemedSprites(halo, ArtSprite(halo->GetEngine(), GlowSpriteName(0)), ArtSprite(halo->GetEngine(), GlowSpriteName(1)));
    SceneNode* ghost = SceneNode::Create("GhostCard", holder);
    auto* image = ghost->AddComponent<ImageView>();
    image->size = {kCardWidth, kCardHeight, 0};
    halo->AddComponent<GhostHalo>()->ghost = image;
    holder->SetActive(false);
    hint->HolderHintCards = holder;
    hint->Cards = image;
    return holder;
}

// The keyboard's ring, above the cards in flight and the held one.
void BuildFocusRing(Engine& engine) {
    SceneNode* root = SceneNode::Create(engine, kFocusRingRoot);
    SceneNode* ring = SceneNode::Create("Ring", root);
    auto* image = ring->AddComponent<ImageView>();
    image->sprite = ArtSprite(engine, FocusRingSpriteName(0, false));
    image->size = {kCardWidth * 1.2f, kCardHeight * 1.15f, 0};
    ring->SetActive(false);
    root->AddComponent<FocusRing>()->ring = image;
}

}  // namespace

void BuildPlayingScreen(Engine& engine, const RunDeals& run) {
    // The pictures and clips drawn in the background since start-up are needed now.
    FinishArt(engine);
    const GameSounds& clips = FinishSounds(engine);

    Persistent<UpdateSystem>(engine, "UpdateSystem");
    Persistent<PoolSystem>(engine, "PoolSystem");
    auto* data = Persistent<DataSystem>(engine, "DataSystem");
    data->cardStyle = {MakeCardStyle(engine, 0), MakeCardStyle(engine, 1)};
    data->cardTemplate = CardTemplate();
    // Before GamePlay in tree order: it builds the deck on its first frame.
    // On a restart this copy goes at once, and the manager of the first build stays.
    GameManager* game = Persistent<GameManager>(engine, "GameManager");
    if (run.seed != 0) game->deals.first = run.seed;
    // Likewise: what the run started with holds for its first game.
    auto* deals = Persistent<WinnableDeals>(engine, "WinnableDeals");
    deals->firstDealAsked = run.asked;
    // Another run tries other deals; the same seed, the same ones.
    deals->searchSeed = run.seed ^ 0x5eed0fd3a15ULL;
    BuildSound(engine, clips);

    SceneNode* managers = SceneNode::Create(engine, kManagersRoot);
    managers->AddComponent<ScreenFit>()->followsTableau = true;
    auto* tableau = Manager<PlayingCardsManager>(managers, "PlayingCardsManager");
    auto* foundations = Manager<ResultCardsManager>(managers, "ResultCardsManager");
    auto* stock = Manager<HidenCardsManager>(managers, "HidenCardsManager");
    auto* helper = Manager<HelperCardsManager>(managers, "HelperCardsManager");
    Manager<UndoSystem>(managers, "UndoSystem");
    auto* hint = Manager<HintCardsManager>(managers, "HintCardsManager");
    Manager<TimeSystem>(managers, "TimeSystem");
    Manager<SaveGameSystem>(managers, "SaveGameSystem");
    Manager<StatisticsSystem>(managers, "StatisticsSystem");
    Manager<CanWinQuestion>(managers, "CanWinQuestion");
    auto* hud = Manager<HudSystem>(managers, "HudSystem");
    Manager<TouchEventSystem>(managers, "TouchEventSystem");
    Manager<MutilResolution>(managers, "MutilResolution");
    Manager<TableFocus>(managers, "TableFocus");
    auto* buttonFocus = Manager<ButtonFocus>(managers, "ButtonFocus");
    Manager<Announcer>(managers, "Announcer");
    auto* play = Manager<GamePlay>(managers, "GamePlay");

    BuildTable({play, tableau, foundations, stock, hud});
    BuildHintGhost(hint);
    // After the table: cards in flight or dragged are drawn above every pile.
    helper->holderDefault = SceneNode::Create(engine, kMovingCardsRoot);
    BuildFocusRing(engine);
    // The HUD just built: at a new game the last scene's HUD, of the same name, is still
    // there until the end of the frame.
    if (SceneNode* hudRoot = BuildHud(hud, play).root) {
        buttonFocus->bottomBar = hudRoot->FindDescendant("BottomBar");
        buttonFocus->settingsMenu = hudRoot->FindDescendant("MenuSlot");
        for (const char* overlay : {"ModePanel", "Banner"}) buttonFocus->overlays.emplace_back(hudRoot->FindChild(overlay));
        // Last in the HUD: above the dialogs.
        BuildButtonRing(hudRoot);
    }

    for (int theme = 0; theme < 2; ++theme) {
        UISpriteContents c;
        c.StyleId = static_cast<Enums::Themes>(theme);
        c.spriteUndo = ArtSprite(engine, IconSpriteName("undo", theme));
        c.spriteRestart = ArtSprite(engine, IconSpriteName("restart", theme));
        c.spriteHint = ArtSprite(engine, IconSpriteName("hint", theme));
        c.spriteTheme = ArtSprite(engine, IconSpriteName("themes", theme));
        c.spriteResultCards = ArtSprite(engine, PlaceSpriteName("foundation", theme));
        c.spriteResetCards = ArtSprite(engine, PlaceSpriteName("stock", theme));
        c.spritePortraitBackground = ArtSprite(engine, BackgroundSpriteName(true, theme));
        c.spriteLandscapeBackground = ArtSprite(engine, BackgroundSpriteName(false, theme));
        hud->spriteContents.push_back(c);
    }

    // The loading screen fades out over the new scene: it has to be drawn last.
    if (SceneNode* loading = engine.FindRoot(kLoadingRoot)) loading->SetAsLastSibling();
}

}  // namespace content
