// The end of a game: the win (no face-down card, stock and waste empty) with the
// collection of the tableau onto the foundations, and the loss (no move left).

#include "core/contains.h"
#include "play/game_manager.h"
#include "play/game_play.h"
#include "play/statistics_system.h"
#include "table/hiden_cards_manager.h"
#include "table/playing_cards_manager.h"
#include "ui/hud_system.h"

namespace {

constexpr float kBannerDelay = 1.0f;

}  // namespace

void GamePlay::DoCheckWiningCondition() {
    GameManager* game = GameManager::Instance();
    if (!game || game->stateGame == Enums::StateGame::GameOver) return;
    if (!IsUnlockedAllCards()) return;
    StopRoutine(winingHandle);
    winingHandle = StartRoutine(DoWining());
}

void GamePlay::CheckIsConditionLose() {
    GameManager* game = GameManager::Instance();
    if (!game || game->stateGame != Enums::StateGame::Playing) return;
    StopRoutine(lostHandle);
    lostHandle = StartRoutine(DoLose());
}

bool GamePlay::IsUnlockedAllCards() const {
    if (!CardLocked.empty()) return false;
    const HidenCardsManager* stock = HidenCardsManager::Instance();
    return !stock || (stock->cardsUsingLock.empty() && stock->cardUsingUnlock.empty());
}

bool GamePlay::IsCanotMove() {
    PlayingCardsManager* tableau = PlayingCardsManager::Instance();
    hintCards = tableau ? tableau->GetHintCards() : std::vector<CardBehaviour*>{};
    if (!hintCards.empty()) return false;

    HidenCardsManager* stock = HidenCardsManager::Instance();
    hintCards = stock ? stock->GetHintCards() : std::vector<CardBehaviour*>{};
    if (!hintCards.empty()) return false;
    if (stock && !stock->cardsUsingLock.empty()) return false;

    // A king that could go to an empty pile is still a move: a king run on the tableau,
    // or a king the player can bring to the top of the waste.
    if (tableau && tableau->IsHaveEmptySpace()) return false;
    return !(stock && stock->IsHaveKingForEmptySpace());
}

TimedRoutine GamePlay::DoWining() {
    if (GameManager* game = GameManager::Instance()) game->stateGame = Enums::StateGame::GameOver;
    for (;;) {
        PlayingCardsManager* tableau = PlayingCardsManager::Instance();
        if (!tableau || !tableau->IsHaveCards()) break;
        if (!tableau->CollectCardsToResultHolder()) {
            co_await WaitFrame();
            continue;
        }
        // A card counts as collected when its flight starts: after the last one the
        // banner's second starts at once.
        if (!tableau->IsHaveCards()) break;
        co_await WaitSeconds(Contains::DurationDraw);
    }
    // Counted as soon as the collection has scored (so the banner can tell a record), not
    // after the banner's delay: a program ended in that second keeps the win.
    if (StatisticsSystem* stats = StatisticsSystem::Instance()) stats->GameWon();
    co_await WaitSeconds(kBannerDelay);
    if (HudSystem* hud = HudSystem::Instance()) hud->EnableWin();
    co_await WaitFrame();
}

TimedRoutine GamePlay::DoLose() {
    if (!IsCanotMove()) co_return;
    if (StatisticsSystem* stats = StatisticsSystem::Instance()) stats->GameLost();
    if (HudSystem* hud = HudSystem::Instance()) hud->EnableLose();
    if (GameManager* game = GameManager::Instance()) game->stateGame = Enums::StateGame::GameOver;
    co_await WaitFrame();
}
