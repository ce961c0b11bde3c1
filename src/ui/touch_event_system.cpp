#include "ui/touch_event_system.h"

#include <vector>

#include "cards/card_behaviour.h"
#include "cards/pool_system.h"
#include "core/contains.h"
#include "platform/ad_service.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene_node.h"
#include "play/game_manager.h"
#include "play/game_play.h"
#include "play/save_game_system.h"
#include "play/statistics_system.h"
#include "play/undo_system.h"
#include "services/loading_behaviour.h"
#include "services/sound_systems.h"
#include "table/hiden_cards_manager.h"
#include "ui/can_win_question.h"
#include "ui/dialog_system.h"
#include "ui/hud_system.h"

namespace {
constexpr const char* kRestartTitle = "Quorvane";
constexpr const char* kRestartMessage = "Do you want to restart the game.";
constexpr float kPanelFadeSeconds = 0.4f;

void PlayPress() {
    if (SoundSystems* sound = SoundSystems::Instance()) sound->PlaySound(Enums::SoundIndex::Press);
}

void StopMusic() {
    if (SoundSystems* sound = SoundSystems::Instance()) sound->StopMusic();
}

bool IsPlaying() {
    GameManager* game = GameManager::Instance();
    return game && game->IsGameReady();
}

void ChooseMode(Enums::ModeGame mode) {
    Engine::Get().Ads().ShowInterstitial();
    GameManager* game = GameManager::Instance();
    // The mode is chosen once per game.
    if (!game || game->ModeGame != Enums::ModeGame::None) return;
    PlayPress();
    game->ModeGame = mode;
    // The start music fades out; the opening sequence sees the mode and deals.
    StopMusic();
}

void SetAppear(AnimationController* menu, bool appear) {
    if (menu && menu->GetBool("IsAppear") != appear) menu->SetBool("IsAppear", appear);
}

// The dialog's own close button where it has one; otherwise the dialog is hidden.
void CloseDialog(DialogSystem& dialogs, DialogInterface& dialog) {
    dialog.OnTouchEscape();
    if (dialogs.CurrentDialog.Get() == &dialog) dialog.Close();
    if (dialogs.CurrentDialog.Get() == &dialog) dialog.Close(std::function<void()>{});
    if (dialogs.CurrentDialog.Get() == &dialog) dialog.Hide();
}
}  // namespace

void TouchEventSystem::TouchRestartGame() {
    PlayPress();
    DialogSystem* dialogs = DialogSystem::Instance();
    if (!dialogs) return;
    dialogs->ShowYesNo(
        kRestartTitle, kRestartMessage,
        [] {
            if (TouchEventSystem* touch = TouchEventSystem::Instance()) touch->DoRestartGame();
        },
        nullptr, nullptr);
}

const std::function<void()>& TouchEventSystem::CardResetCallback() {
    static const std::function<void()> callback = [] {
        PoolSystem* pool = PoolSystem::Instance();
        if (!pool) return;
        // A copy: returning a card moves it to the end of the pool's list.
        const std::vector<Ref<CardBehaviour>> cards = pool->GetAllCards();
        TweenSystem& tweens = Engine::Get().Tweens();
        for (const Ref<CardBehaviour>& ref : cards) {
            CardBehaviour* card = ref.Get();
            if (!card) continue;
            // Nothing of the old game may land after the scene is replaced.
            if (SceneNode* node = card->Node()) tweens.Kill(node, false);
            pool->ReturnToPool(card);
            card->UnlockCard(false);
        }
    };
    return callback;
}

void TouchEventSystem::DoRestartGame() {
    // A restarted game is given up: the next start deals a new one.
    if (StatisticsSystem* stats = StatisticsSystem::Instance()) stats->GameGivenUp();
    if (SaveGameSystem* keeper = SaveGameSystem::Instance()) keeper->Forget();
    if (GamePlay* play = GamePlay::Instance()) play->StopAllRoutines();
    LoadingBehaviour* loading = LoadingBehaviour::Instance();
    if (loading) loading->OnStartLoading = CardResetCallback();
    StopMusic();
    if (loading) loading->ShowLoading(Contains::GamePlayScene, false, false, "");
}

void TouchEventSystem::TouchHintGame() {
    if (!IsPlaying()) return;
    PlayPress();
    GamePlay* play = GamePlay::Instance();
    if (!play) return;
    // While a card flies, the pile it left shows a face-down top card, which the search
    // would offer as a move: land it first, as every other action does.
    play->LandFlyingCards();
    if (!IsPlaying()) return;
    play->ShowHintGame();
}

void TouchEventSystem::TouchUndo() {
    if (!IsPlaying()) return;
    PlayPress();
    if (GamePlay* play = GamePlay::Instance()) play->DisableHintGame();
    if (UndoSystem* undo = UndoSystem::Instance()) undo->UndoState();
}

void TouchEventSystem::TouchShowHintCards() {
    if (!IsPlaying()) return;
    PlayPress();
    // A landing still due comes first: the stock never turns between a move and its landing.
    if (GamePlay* play = GamePlay::Instance()) play->LandFlyingCards();
    // That landing may have ended the game.
    if (!IsPlaying()) return;
    if (HidenCardsManager* stock = HidenCardsManager::Instance()) stock->DoShowingLockedCards();
}

void TouchEventSystem::TouchShowMenuSettings(AnimationController* menu) {
    PlayPress();
    SetAppear(menu, true);
}

void TouchEventSystem::TouchHideMenuSettings(AnimationController* menu) {
    PlayPress();
    SetAppear(menu, false);
}

void TouchEventSystem::TouchDialogOptions() {
    PlayPress();
    if (DialogSystem* dialogs = DialogSystem::Instance()) dialogs->ShowDialogOptions();
}

void TouchEventSystem::TouchDialogStatistics() {
    PlayPress();
    if (DialogSystem* dialogs = DialogSystem::Instance()) dialogs->ShowDialogStatistics();
}

void TouchEventSystem::TouchCanIStillWin() {
    PlayPress();
    if (CanWinQuestion* question = CanWinQuestion::Instance()) question->Ask();
}

void TouchEventSystem::DoShowDialogThemes() {
    if (DialogSystem* dialogs = DialogSystem::Instance()) dialogs->ShowDialogThemes();
}

bool TouchEventSystem::TouchEscape() {
    HudSystem* hud = HudSystem::Instance();
    if (hud && hud->IsMenuSettingsOpen()) {
        TouchHideMenuSettings(hud->menuSettings.Get());
        return true;
    }
    DialogSystem* dialogs = DialogSystem::Instance();
    DialogInterface* dialog = dialogs ? dialogs->CurrentDialog.Get() : nullptr;
    if (!dialog) return false;
    CloseDialog(*dialogs, *dialog);
    return true;
}

void TouchEventSystem::TouchGameEasy() { ChooseMode(Enums::ModeGame::Easy); }

void TouchEventSystem::TouchGameHard() { ChooseMode(Enums::ModeGame::Hard); }

void TouchEventSystem::EnableSceneNode(SceneNode* node) {
    if (node) node->SetActive(true);
}

void TouchEventSystem::DisableSceneNode(SceneNode* node) {
    if (node) node->SetActive(false);
}

void TouchEventSystem::TouchDisableFadeGroup(FadeGroup* group) {
    if (!group) return;
    Ref<FadeGroup> panel = group;
    GetEngine().Tweens().FadeGroupAlpha(group, 0.0f, kPanelFadeSeconds).OnComplete([panel] {
        if (FadeGroup* faded = panel.Get()) faded->Node()->SetActive(false);
        if (GamePlay* play = GamePlay::Instance()) play->DisableBlur();
    });
}
