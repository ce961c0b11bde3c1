// The undo history: records made before each change of the table, grouped by the action
// that made them, and the routine that takes the newest group back.

#include "play/undo_system.h"

#include "cards/card_behaviour.h"
#include "core/contains.h"
#include "platform/scene_node.h"
#include "play/game_counters.h"
#include "play/game_manager.h"
#include "play/game_play.h"
#include "table/helper_cards_manager.h"
#include "table/hiden_cards_manager.h"
#include "table/playing_cards_manager.h"
#include "table/result_cards_manager.h"
#include "ui/hud_system.h"

namespace {

constexpr float kUndoSeconds = 0.6f;

// A card that a stock turn took from the stock (face down, not from the waste).
bool IsStockTurnRecord(const History& record) { return record.IsCardOnHint && !record.IsOnShowerCard; }

void RemoveFromEveryPile(CardBehaviour* card) {
    if (PlayingCardsManager* tableau = PlayingCardsManager::Instance()) tableau->RemoveThisCard(card);
    if (ResultCardsManager* foundations = ResultCardsManager::Instance()) foundations->OutOfHolder(card);
    if (HidenCardsManager* stock = HidenCardsManager::Instance()) stock->OutOfHolder(card);
}

SceneNode* FlyingHolder() {
    HelperCardsManager* helper = HelperCardsManager::Instance();
    return helper ? helper->GetTheTransformOfHolder() : nullptr;
}

// The card flies back onto its pile and hangs under the pile's anchor when it lands.
void FlyBack(CardBehaviour* card, SceneNode* anchor, const Vec3& slot, bool handOverCarried) {
    SceneNode* node = card->Node();
    if (!node) return;
    if (SceneNode* flying = FlyingHolder()) node->SetParent(flying, true);
    card->targetPositionCards = slot;
    Ref<CardBehaviour> cardRef(card);
    Ref<SceneNode> anchorRef(anchor);
    card->MovingToPosition(slot, false, [cardRef, anchorRef, handOverCarried] {
        CardBehaviour* landed = cardRef.Get();
        if (!landed) return;
        if (SceneNode* pile = anchorRef.Get(); pile && landed->Node()) {
            landed->Node()->SetParent(pile, true);
            landed->Node()->SetAsLastSibling();
        }
        if (handOverCarried) landed->DistributeTheFollowCards(true);
    });
}

void UndoToTableau(const History& record, CardBehaviour* card) {
    RemoveFromEveryPile(card);
    HelperCardsManager* helper = HelperCardsManager::Instance();
    if (helper && record.cardsFollow && !record.cardsFollow->empty()) {
        helper->cardsMemoryTemp.insert(helper->cardsMemoryTemp.end(), record.cardsFollow->begin(),
                                       record.cardsFollow->end());
        // The run travels as the card's children, as it did when it was moved.
        for (CardBehaviour* carried : helper->cardsMemoryTemp)
            if (carried && carried->Node() && card->Node()) carried->Node()->SetParent(card->Node(), true);
    }
    card->UpdateStateCard(Enums::CardBoard::CardUse);
    PlayingCardsManager* tableau = PlayingCardsManager::Instance();
    if (!tableau) return;
    SceneNode* anchor = tableau->GetParrentOfCards(record.HolderPlay);
    FlyBack(card, anchor, tableau->GetLastPositionInHolder(record.HolderPlay), true);
    tableau->UpdateNewCardToHolder(card, record.HolderPlay);
}

void UndoToFoundation(const History& record, CardBehaviour* card) {
    RemoveFromEveryPile(card);
    card->UpdateStateCard(Enums::CardBoard::CardUse);
    ResultCardsManager* foundations = ResultCardsManager::Instance();
    if (!foundations) return;
    SceneNode* anchor = foundations->GetHolderCards(record.HolderResult);
    FlyBack(card, anchor, foundations->GetLastPositionInHolder(record.HolderResult), false);
    foundations->UpdateNewCardToHolder(card, record.HolderResult);
}

void UndoToStockOrWaste(const History& record, CardBehaviour* card) {
    RemoveFromEveryPile(card);
    card->UpdateStateCard(Enums::CardBoard::CardHint);
    if (HidenCardsManager* stock = HidenCardsManager::Instance())
        stock->AddTheNewCardsToHidenCards(card, record.IsOnShowerCard);
}

void UndoRecord(const History& record) {
    CardBehaviour* card = record.card;
    if (!card) return;
    if (record.HolderPlay != Enums::CardPlayingEnums::None)
        UndoToTableau(record, card);
    else if (record.HolderResult != Enums::ResultManager::None)
        UndoToFoundation(record, card);
    else if (record.IsCardOnHint)
        UndoToStockOrWaste(record, card);
    // Otherwise a tableau card that was turned face up: it only turns back.
    card->UnlockCard(record.IsCardUnlock);
    if (record.data) card->UpdateDataCard(record.data);
    GameCounters::SetScore(record.Score);
}

}  // namespace

void UndoSystem::RecordState(CardBehaviour* card, const Vec3& position, bool IsCardOnHint,
                             Enums::CardPlayingEnums holderPlay, Enums::ResultManager holderResult, bool isCardUnlocked,
                             bool IsOnShowerCard, int score, bool IsSameState) {
    if (!card) return;
    if (!states.empty() && static_cast<int>(states.size()) >= MaximumRecord) states.erase(states.begin());
    if (states.empty() || !IsSameState) states.emplace_back();

    History record;
    record.card = card;
    record.data = card->GetProperties();
    record.HolderPlay = holderPlay;
    record.HolderResult = holderResult;
    record.IsCardOnHint = IsCardOnHint;
    record.IsOnShowerCard = IsOnShowerCard;
    record.Score = score;
    record.IsCardUnlock = isCardUnlocked;
    SceneNode* parent = card->Node() ? card->Node()->Parent() : nullptr;
    record.position = parent ? parent->InverseTransformPoint(position) : position;
    HelperCardsManager* helper = HelperCardsManager::Instance();
    if (helper && !helper->cardsMemoryTemp.empty()) record.cardsFollow = helper->cardsMemoryTemp;

    states.back().push_back(std::move(record));
    history = states.back();
}

void UndoSystem::UndoState() {
    auto canUndo = [this] {
        const GameManager* game = GameManager::Instance();
        return IsReadyUndo && game && game->stateGame == Enums::StateGame::Playing && !states.empty();
    };
    if (!canUndo()) return;
    // A landing still due would write its turned card's record after the group is gone.
    if (GamePlay* play = GamePlay::Instance()) play->LandFlyingCards();
    // That landing may have ended the game.
    if (!canUndo()) return;

    IsReadyUndo = false;
    GameManager::Instance()->stateGame = Enums::StateGame::Waiting;
    StartRoutine(Undo());
}

TimedRoutine UndoSystem::Undo() {
    if (!states.empty()) {
        history = std::move(states.back());
        states.pop_back();
    } else {
        history.clear();
    }

    // Newest record first; but the cards of one stock turn go back in the order they were
    // taken (lowest first), so the stock is as it was and the next turn shows the same cards.
    for (int last = static_cast<int>(history.size()) - 1; last >= 0;) {
        if (!IsStockTurnRecord(history[last])) {
            UndoRecord(history[last]);
            --last;
            continue;
        }
        int first = last;
        while (first > 0 && IsStockTurnRecord(history[first - 1])) --first;
        for (int i = first; i <= last; ++i) UndoRecord(history[i]);
        last = first - 1;
    }
    if (!history.empty()) GameCounters::SetScore(history.front().Score);

    co_await WaitSeconds(kUndoSeconds);
    if (GameManager* game = GameManager::Instance()) game->stateGame = Enums::StateGame::Playing;
    co_await WaitFrame();
    IsReadyUndo = true;
}
