// The Hint command: ask the tableau, then the waste, then advise turning the stock; and
// the dismissal that every player action calls.

#include <vector>

#include "cards/card_behaviour.h"
#include "play/game_play.h"
#include "play/hint_cards_manager.h"
#include "platform/scene_node.h"
#include "table/hiden_cards_manager.h"
#include "table/playing_cards_manager.h"
#include "ui/announcer.h"

namespace {

// The ghost glides from the card to move onto the card it goes on; an ace going to an
// empty foundation has no second card, so the ghost stays on the ace and only fades.
void ShowGhostCard(const std::vector<CardBehaviour*>& cards) {
    HintCardsManager* ghost = HintCardsManager::Instance();
    if (!ghost || cards.empty() || !cards[0] || !cards[0]->Node()) return;
    const Vec3 start = cards[0]->Node()->Position();
    const CardBehaviour* destination = cards.size() >= 2 ? cards[1] : cards[0];
    const Vec3 end = (destination && destination->Node()) ? destination->Node()->Position() : start;
    const CardDataProperties* face = cards[0]->GetDataCard();
    ghost->ShowHint(start, end, face ? face->CardSprite : nullptr);
}

}  // namespace

void GamePlay::ShowHintGame() {
    if (IsShowHint) return;
    IsShowHint = true;

    PlayingCardsManager* tableau = PlayingCardsManager::Instance();
    hintCards = tableau ? tableau->GetHintCards() : std::vector<CardBehaviour*>{};
    if (!hintCards.empty()) {
        ShowGhostCard(hintCards);
        return;
    }

    HidenCardsManager* stock = HidenCardsManager::Instance();
    hintCards = stock ? stock->GetHintCards() : std::vector<CardBehaviour*>{};
    if (hintCards.empty()) {
        if (stock && !stock->cardsUsingLock.empty()) {
            stock->EnableHintAnimation();
            return;
        }
        IsShowHint = false;
        if (Announcer* announcer = Announcer::Instance()) announcer->NoHintShown();
        return;
    }

    // Only the top card of the waste can be played: a deeper card means turning the stock.
    CardBehaviour* playable = nullptr;
    for (CardBehaviour* card : hintCards)
        if (stock->IsLastedCard(card)) playable = card;
    if (playable)
        ShowGhostCard(hintCards);
    else
        stock->EnableHintAnimation();
}

void GamePlay::DisableHintGame() {
    if (!hintCards.empty()) {
        const std::vector<CardBehaviour*> shown = hintCards;
        for (CardBehaviour* card : shown)
            if (card) card->DisableOutline();
        hintCards.clear();
    }
    if (HidenCardsManager* stock = HidenCardsManager::Instance()) stock->DisableHintAnimation();
    IsShowHint = false;
}
