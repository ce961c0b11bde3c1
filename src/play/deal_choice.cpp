// The deal of a game: the cards shuffled by a deal number, and, with "Winnable deals
// only" on, a deal the solver has shown winnable in the chosen mode in place of the one
// shuffled at the game start. The stock is still face down and undealt then, so the swap
// cannot be seen.

#include <optional>
#include <string>

#include "cards/pool_system.h"
#include "core/contains.h"
#include "core/log_game.h"
#include "platform/engine.h"
#include "play/game_manager.h"
#include "play/game_play.h"
#include "play/solver_budget.h"
#include "play/winnable_deals.h"
#include "table/helper.h"
#include "table/hiden_cards_manager.h"

void GamePlay::ShuffleIntoStock() {
    cardGet = Helper::Shuffled(cardGet, GetEngine().Rng());
    if (HidenCardsManager* stock = HidenCardsManager::Instance()) {
        stock->cardsUsingLock.insert(stock->cardsUsingLock.end(), cardGet.begin(), cardGet.end());
        stock->RefreshCards();
    }
}

void GamePlay::DealSeed(uint64_t deal) {
    HidenCardsManager* stock = HidenCardsManager::Instance();
    PoolSystem* pool = PoolSystem::Instance();
    if (!stock || !pool) return;
    // The cards in the pool's order, as the game start takes them: the same number gives
    // the same deal as a run started with it.
    std::vector<CardBehaviour*> cards;
    for (const Ref<CardBehaviour>& ref : pool->GetAllCards())
        if (CardBehaviour* card = ref.GetAlive()) cards.push_back(card);
    cardGet = cards;
    stock->cardsUsingLock.clear();
    // The deal book takes the number as the one of this deal, seeds the random source with
    // it, and tells the HUD and the page.
    if (GameManager* game = GameManager::Instance()) {
        game->deals.first = deal;
        game->deals.Begin(GetEngine().Rng());
    } else {
        GetEngine().Rng().Seed(deal);
    }
    ShowDealNumber();
    ShuffleIntoStock();
}

bool GamePlay::WantsWinnableDeal() const {
    return !IsDealAsked && Contains::IsWinnableDealsOnly() && WinnableDeals::Instance();
}

bool GamePlay::TakeWinnableDeal() {
    WinnableDeals* deals = WinnableDeals::Instance();
    GameManager* game = GameManager::Instance();
    if (!deals || !game) return false;
    const std::optional<uint64_t> deal = deals->TakeDeal(game->ModeGame);
    if (!deal) return false;
    DealSeed(*deal);
    LogGame::DebugLog("Deal " + std::to_string(*deal) + " was shown winnable before it was dealt");
    return true;
}

TimedRoutine GamePlay::DealWinnable() {
    for (int frame = 0; frame < solving::kLongestDealWaitFrames; ++frame) {
        // Still nothing: the search works for this mode on every frame of the wait.
        WinnableDeals* deals = WinnableDeals::Instance();
        GameManager* game = GameManager::Instance();
        if (deals && game) deals->Await(game->ModeGame);
        co_await WaitFrame();
        // The switch may have gone off meanwhile: the shuffled deal stands.
        if (!Contains::IsWinnableDealsOnly() || TakeWinnableDeal()) co_return;
    }
    LogGame::DebugLogWarning("No deal shown winnable was ready in time: this deal was not checked");
}
