// Tapping a card: it goes to the first foundation that accepts it, else to the first
// tableau pile that does, else it shakes. Where it lies on the screen does not matter.

#include "cards/card_behaviour.h"
#include "play/game_counters.h"
#include "play/game_play.h"
#include "table/helper_cards_manager.h"
#include "table/hiden_cards_manager.h"
#include "table/playing_cards_manager.h"
#include "table/result_cards_manager.h"

namespace {

bool LiesOnAFoundation(CardBehaviour* card) {
    const ResultCardsManager* foundations = ResultCardsManager::Instance();
    if (!foundations) return false;
    for (Enums::ResultManager foundation : kFoundations)
        if (foundations->IsExistsThisCard(card, foundation)) return true;
    return false;
}

}  // namespace

void CardBehaviour::HandleClick() {
    // The engine reports a click after every drag's release: it only ends that drag. Cleared
    // whatever the card's state, so a drag on a face-down card or outside play does not
    // swallow a later tap.
    if (IsDrag) {
        IsDrag = false;
        return;
    }
    if (!CanPickUp()) return;
    if (!LandCardsInFlight()) return;
    if (GamePlay* play = GamePlay::Instance()) play->DisableHintGame();
    GameCounters::CountMove();

    const bool fromWaste = !IsCardUseForPlaying();
    for (Enums::ResultManager foundation : kFoundations) {
        if (!DoCheckOnResultCards(foundation, fromWaste)) continue;
        if (fromWaste)
            if (HidenCardsManager* stock = HidenCardsManager::Instance()) stock->RefreshCards();
        // The card has already left its pile, so what it uncovered turns now.
        if (PlayingCardsManager* tableau = PlayingCardsManager::Instance()) tableau->UnlockLastCards();
        return;
    }
    // A foundation card never moves by a tap.
    if (!(IsCardUseForPlaying() && LiesOnAFoundation(this))) {
        for (Enums::CardPlayingEnums pile : kTableauPiles)
            if (DoCheckOnPlayingCards(pile)) return;
    }
    DoErrorChoise();
}

bool CardBehaviour::DoCheckOnResultCards(Enums::ResultManager holder, bool IsFromHolderHint) {
    if (!IsUnlocked()) return false;
    if (IsFromHolderHint) {
        // Only the top card of the waste plays from there.
        const HidenCardsManager* stock = HidenCardsManager::Instance();
        if (IsCardUseForPlaying() || !stock || !stock->IsThatLastCardsShowing(this)) return false;
    } else {
        // From the tableau only a pile's top card may go to a foundation.
        const PlayingCardsManager* tableau = PlayingCardsManager::Instance();
        if (!tableau || !tableau->IsThisLastCard(this)) return false;
    }
    if (!CanPlaceOnFoundation(holder)) return false;
    // The waste is laid out again by the caller.
    TakeFromSource(true, false);
    DoUpdateResultRegions(holder);
    return true;
}

bool CardBehaviour::DoCheckOnPlayingCards(Enums::CardPlayingEnums holder) {
    if (!IsUnlocked()) return false;
    if (!IsCardUseForPlaying()) {
        const HidenCardsManager* stock = HidenCardsManager::Instance();
        if (!stock || !stock->IsThatLastCardsShowing(this)) return false;
    }
    if (!CanPlaceOnTableau(holder)) return false;
    if (IsCardUseForPlaying()) {
        // Carried before the record is made, so the undo record keeps the run.
        CarryCardsLyingOnIt();
        TakeFromSource(false);
    } else {
        TakeFromSource(false, true);
    }
    DoingUpdatePlayingRegions(holder);
    return true;
}

bool CardBehaviour::DoUpdateResultRegions() {
    for (Enums::ResultManager foundation : kFoundations)
        if (DoCheckOnResultCards(foundation, false)) return true;
    return false;
}
