// PlayingCardsManager: searches over the whole tableau (the hint's candidates, the
// collection of a won game, the empty-pile test for the lose check).

#include <algorithm>

#include "cards/card_behaviour.h"
#include "core/rules.h"
#include "table/playing_cards_manager.h"
#include "table/result_cards_manager.h"

namespace {


int ValueOf(const CardBehaviour* card) {
    const CardDataProperties* data = card ? card->GetDataCard() : nullptr;
    return data ? data->GetCardValue() : 0;
}

// Tableau rule in search form: one lower and of the other colour.
bool FitsOn(const CardBehaviour* card, const CardBehaviour* onto) {
    const CardProperties* record = card ? card->properties.get() : nullptr;
    const CardDataProperties* ontoData = onto ? onto->GetDataCard() : nullptr;
    if (!record || !record->GetDataProperties() || !ontoData) return false;
    return record->IsSmallerThan(ontoData) && !record->IsSameColorCard(ontoData);
}

}  // namespace

CardBehaviour* PlayingCardsManager::GetCardResult(Enums::CardPlayingEnums except, CardBehaviour* cardCompare,
                                                 CardBehaviour* cardBefore) {
    if (!cardCompare) return nullptr;
    for (Enums::CardPlayingEnums holder : kTableauPiles) {
        if (holder == except) continue;
        CardBehaviour* top = GetLastCard(holder);
        if (!top || !FitsOn(cardCompare, top)) continue;
        if (!cardBefore) return top;
        // Never propose carrying a card from one face-up card to another of the same value.
        if (ValueOf(cardBefore) != ValueOf(top)) return top;
        if (!cardBefore->IsUnlocked()) return top;
    }
    return nullptr;
}

std::vector<CardBehaviour*> PlayingCardsManager::GetHintCards() {
    ResultCardsManager* foundations = ResultCardsManager::Instance();
    for (Enums::CardPlayingEnums holder : kTableauPiles) {
        const std::vector<CardBehaviour*>& pile = *Pile(holder);
        if (pile.empty() || !pile.back()) continue;
        CardBehaviour* top = pile.back();
        if (top->IsUnlocked()) {
            CardBehaviour* target = foundations ? foundations->GetCardResult(Enums::ResultManager::None, top) : nullptr;
            if (target) return {top, target};
            if (ValueOf(top) == Rules::Ace) return {top};
        }

        // The lowest card of the face-up run on top of the pile.
        const int count = static_cast<int>(pile.size());
        int start = count - 1;
        for (int b = count; b >= 2; --b) {
            const CardBehaviour* lower = pile[b - 2];
            const CardBehaviour* upper = pile[b - 1];
            if (!lower || !lower->IsUnlocked() || !FitsOn(upper, lower)) break;
            start = b - 2;
        }

        // The whole run first, the top card alone last.
        for (int k = start; k < count; ++k) {
            CardBehaviour* card = pile[k];
            CardBehaviour* beneath = k > 0 ? pile[k - 1] : nullptr;
            if (CardBehaviour* target = GetCardResult(holder, card, beneath)) return {card, target};
        }
    }
    return {};
}

bool PlayingCardsManager::CollectCardsToResultHolder() {
    for (Enums::CardPlayingEnums holder : kTableauPiles) {
        std::vector<CardBehaviour*>& pile = *Pile(holder);
        if (pile.empty() || !pile.back() || !pile.back()->IsUnlocked()) continue;
        CardBehaviour* card = pile.back();
        if (!card->DoUpdateResultRegions()) continue;
        // The move normally takes the card off already.
        auto it = std::find(pile.begin(), pile.end(), card);
        if (it != pile.end()) pile.erase(it);
        return true;
    }
    return false;
}

bool PlayingCardsManager::IsHaveEmptyPile() const {
    for (Enums::CardPlayingEnums holder : kTableauPiles)
        if (Pile(holder)->empty()) return true;
    return false;
}

bool PlayingCardsManager::IsHaveEmptySpace() const {
    const bool hasEmptyPile = IsHaveEmptyPile();

    // A face-up king above other cards, with a descending run on it, could go to an empty pile.
    bool hasMovableKing = false;
    for (Enums::CardPlayingEnums holder : kTableauPiles) {
        if (hasMovableKing) break;
        const std::vector<CardBehaviour*>& pile = *Pile(holder);
        if (pile.empty()) continue;
        int expected = -1;
        hasMovableKing = false;
        for (size_t j = 0; j < pile.size(); ++j) {
            const CardBehaviour* card = pile[j];
            if (!card || !card->IsUnlocked()) continue;
            const int value = ValueOf(card);
            if (j > 0 && value == Rules::King) {
                expected = Rules::King;
                hasMovableKing = true;
            } else if (expected >= 0) {
                if (value + 1 != expected) {
                    hasMovableKing = false;
                    break;
                }
                expected = value;
            }
        }
    }
    return hasEmptyPile && hasMovableKing;
}
