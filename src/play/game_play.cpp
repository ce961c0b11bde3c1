// The start of a game: counters, cards, layout and theme, the shuffle into the stock, and
// the opening routines (the wait for the mode, the deal, the start of play). Also the
// face-down list and the landing of cards still in flight.

#include "play/game_play.h"

#include <algorithm>
#include <stdexcept>

#include "cards/pool_system.h"
#include "core/contains.h"
#include "platform/engine.h"
#include "platform/scene_node.h"
#include "play/game_manager.h"
#include "play/save_game_system.h"
#include "play/undo_system.h"
#include "play/winnable_deals.h"
#include "services/sound_systems.h"
#include "table/helper_cards_manager.h"
#include "table/hiden_cards_manager.h"
#include "table/playing_cards_manager.h"
#include "ui/hud_system.h"
#include "ui/mutil_resolution.h"

namespace {

constexpr int kDealPasses = Contains::MaximumHolderCards;
constexpr float kDealWait = 0.035f;
constexpr float kAfterModeWait = 1.0f;

}  // namespace

void GamePlay::Start() {
    Contains::Score = 0;
    Contains::SetMoves(0);

    GameManager* game = GameManager::Instance();
    if (game) game->stateGame = Enums::StateGame::Waiting;

    PoolSystem* pool = PoolSystem::Instance();
    if (pool && pool->GetNumberOfCards() < Contains::NumberCards) {
        pool->ClearCards();
        if (game) game->InitCards();
    }

    // A history carried over from the last game would take back moves of another table.
    if (UndoSystem* undo = UndoSystem::Instance()) {
        undo->states.clear();
        undo->history.clear();
    }

    CardLocked.clear();
    cardGet.clear();
    if (pool)
        for (const Ref<CardBehaviour>& ref : pool->GetAllCards())
            if (CardBehaviour* card = ref.GetAlive()) cardGet.push_back(card);
    if (cardGet.empty()) throw std::runtime_error("Can not play this game.");

    if (MutilResolution* resolution = MutilResolution::Instance()) {
        if (resolution->IsPortraitView())
            UpdatePortrait();
        else
            UpdateLandscape();
    }

    const Enums::Themes theme = Contains::CurrentStyle();
    GameThemes = theme;
    ChangeStyleCards(theme);

    const size_t count = cardGet.size();
    for (size_t i = 0; i < count && i < cardGet.size(); ++i) {
        CardBehaviour* card = cardGet[i];
        if (!card) continue;
        card->UnlockCard(false);
        card->UpdateStateCard(Enums::CardBoard::CardUse);
        if (SceneNode* node = card->Node()) node->SetActive(true);
        card->DisableOutline();
    }

    game = GameManager::Instance();
    if (game) game->ModeGame = Enums::ModeGame::None;

    // The first game of the run may be a deal the player asked for, dealt or resumed.
    WinnableDeals* deals = WinnableDeals::Instance();
    IsDealAsked = deals && deals->TakeAskedDeal();

    // A game left unfinished at the last quit goes on where it stood: no mode choice, no deal.
    IsResumedGame = false;
    if (SaveGameSystem* keeper = SaveGameSystem::Instance()) {
        if (std::optional<SavedGame> saved = keeper->LoadStored(); saved && SaveGameSystem::Restore(*saved)) {
            IsResumedGame = true;
            if (game) game->deals.Resumed(saved->deal);
            ShowDealNumber();
            handle.push_back(StartRoutine(ResumeTheGame()));
            return;
        }
        keeper->NewGameDealt();
    }

    // The deal's number seeds the shuffle, so the number alone deals this game again.
    if (game) game->deals.Begin(GetEngine().Rng());
    ShowDealNumber();
    ShuffleIntoStock();
    handle.push_back(StartRoutine(PrepareInitGame()));
}

void GamePlay::ShowDealNumber() {
    const GameManager* game = GameManager::Instance();
    if (HudSystem* hud = HudSystem::Instance()) hud->UpdateDeal(game ? game->deals.current : 0);
}

TimedRoutine GamePlay::PrepareInitGame() {
    const RoutineHandle introduction = StartRoutine(Introdution());
    handle.push_back(introduction);
    co_await WaitUntil(introduction);

    const RoutineHandle deal = StartRoutine(DistributeTheCards());
    handle.push_back(deal);
    co_await WaitUntil(deal);

    const RoutineHandle start = StartRoutine(StartTheGame());
    handle.push_back(start);
    co_await WaitUntil(start);
}

TimedRoutine GamePlay::Introdution() {
    if (SoundSystems* sound = SoundSystems::Instance()) sound->PlayerMusic(Enums::MusicIndex::StartMusic, false);
    for (;;) {
        GameManager* game = GameManager::Instance();
        if (game && game->ModeGame != Enums::ModeGame::None) break;
        // Only the player's choice ends the wait: the loop may rest until input comes.
        co_await WaitNextStep();
    }
    // The search for a winnable deal of this mode has the wait to itself.
    const bool winnable = WantsWinnableDeal();
    WinnableDeals* deals = WinnableDeals::Instance();
    GameManager* game = GameManager::Instance();
    if (winnable && deals && game) deals->Await(game->ModeGame);
    co_await WaitSeconds(kAfterModeWait);
    // A deal ready now costs the deal no frame.
    if (!winnable || TakeWinnableDeal()) co_return;
    const RoutineHandle choice = StartRoutine(DealWinnable());
    handle.push_back(choice);
    co_await WaitUntil(choice);
}

TimedRoutine GamePlay::DistributeTheCards() {
    for (int pass = 0; pass < kDealPasses; ++pass) {
        for (int pile = pass; pile < kDealPasses; ++pile) {
            // Managers are looked up afresh after every wait: the scene may have gone.
            HidenCardsManager* stock = HidenCardsManager::Instance();
            PlayingCardsManager* tableau = PlayingCardsManager::Instance();
            const auto holder = static_cast<Enums::CardPlayingEnums>(pile);
            Ref<SceneNode>* anchorRef = tableau ? tableau->Anchor(holder) : nullptr;
            SceneNode* anchor = anchorRef ? anchorRef->Get() : nullptr;
            // Without an anchor the card stays in the stock rather than vanishing from the table.
            CardBehaviour* card = (stock && anchor) ? stock->GetLastCardHolder() : nullptr;
            if (card && anchor) {
                InstatiateTheCard(holder, card, anchor, pass, pile);
                if (SoundSystems* sound = SoundSystems::Instance()) sound->PlaySound(Enums::SoundIndex::Draw);
                co_await WaitSeconds(kDealWait);
            }
            co_await WaitSeconds(kDealWait);
        }
    }
    co_await WaitFrame();
    if (HidenCardsManager* stock = HidenCardsManager::Instance()) stock->RefreshCards();
}

void GamePlay::InstatiateTheCard(Enums::CardPlayingEnums holder, CardBehaviour* cardFound, SceneNode* transformGet,
                                 int increase, int indexCardUnlock) {
    if (!cardFound || !cardFound->Node()) return;
    SceneNode* node = cardFound->Node();
    PlayingCardsManager* tableau = PlayingCardsManager::Instance();

    if (HelperCardsManager* helper = HelperCardsManager::Instance())
        if (SceneNode* flying = helper->GetTheTransformOfHolder()) node->SetParent(flying, true);

    const Vec3 slot = tableau ? tableau->GetLastPositionInHolder(holder) : node->Position();
    cardFound->targetPositionCards = slot;

    Ref<CardBehaviour> card(cardFound);
    Ref<SceneNode> anchor(transformGet);
    cardFound->MovingToPosition(slot, false, [card, anchor] {
        CardBehaviour* landed = card.Get();
        SceneNode* pile = anchor.Get();
        if (!landed || !landed->Node() || !pile) return;
        landed->Node()->SetParent(pile, true);
        landed->Node()->SetAsLastSibling();
    });

    if (tableau) tableau->UpdateNewCardToHolder(cardFound, holder);
    node->SetAsLastSibling();
    if (increase == indexCardUnlock) cardFound->UnlockCard(true);
}

TimedRoutine GamePlay::StartTheGame() {
    const int music = GetEngine().Rng().Range(1, 4);
    if (SoundSystems* sound = SoundSystems::Instance())
        sound->PlayerMusic(static_cast<Enums::MusicIndex>(music), true);
    if (HidenCardsManager* stock = HidenCardsManager::Instance()) stock->Reset();
    if (GameManager* game = GameManager::Instance()) game->stateGame = Enums::StateGame::Playing;
    co_await WaitFrame();
}

TimedRoutine GamePlay::ResumeTheGame() {
    // Play starts on the next frame, after the clock's first tick of this scene, which
    // would otherwise count a second nobody played.
    co_await WaitFrame();
    const RoutineHandle start = StartRoutine(StartTheGame());
    handle.push_back(start);
    co_await WaitUntil(start);
}

void GamePlay::StopAllRoutines() {
    for (const RoutineHandle& routine : handle) StopRoutine(routine);
    StopRoutine(winingHandle);
    StopRoutine(lostHandle);
}

void GamePlay::UpdatedLockedCard(CardBehaviour* card) {
    if (!card) return;
    if (std::find(CardLocked.begin(), CardLocked.end(), card) == CardLocked.end()) CardLocked.push_back(card);
}

void GamePlay::UpdateUnlockedCard(CardBehaviour* card) {
    auto it = std::find(CardLocked.begin(), CardLocked.end(), card);
    if (it != CardLocked.end()) CardLocked.erase(it);
}

void GamePlay::LandFlyingCards() {
    // A flight started before the re-layout would aim at the old layout's slots, and the
    // re-layout would take a flying run's cards off their card (they stay listed in the
    // pile they left until it lands): lay the piles out first.
    if (IsInvoking("ResortCards")) {
        CancelInvoke("ResortCards");
        ResortCards();
    }
    TweenSystem& tweens = GetEngine().Tweens();
    // A landing may start further flights (the cards carried along, the end-of-game
    // collection); land those too, but never loop for ever.
    const int maxPasses = Contains::NumberCards + 1;
    for (int pass = 0; pass < maxPasses; ++pass) {
        bool landedAny = false;
        const std::vector<CardBehaviour*> cards = cardGet;
        for (CardBehaviour* card : cards) {
            SceneNode* node = card ? card->Node() : nullptr;
            if (node && tweens.HasTweens(node)) {
                tweens.Complete(node);
                landedAny = true;
            }
        }
        if (!landedAny) break;
    }
}
