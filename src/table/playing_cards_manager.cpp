// PlayingCardsManager: the seven tableau piles, their anchors and the per-pile queries.
// A pile fans downwards, 0.7 below a face-up card and 0.3 below a face-down one.

#include "table/playing_cards_manager.h"

#include <algorithm>
#include <utility>

#include "cards/card_behaviour.h"
#include "core/contains.h"
#include "play/game_counters.h"
#include "play/undo_system.h"
#include "platform/scene_node.h"
#include "table/helper.h"

void PlayingCardsManager::Awake() {
    Singleton<PlayingCardsManager>::Awake();
    transform = Node();
}

std::vector<CardBehaviour*>* PlayingCardsManager::Pile(Enums::CardPlayingEnums holder) {
    // as_const selects the const overload; without it this method would call itself forever.
    // Casting the const away is legal because the manager is not const here.
    return const_cast<std::vector<CardBehaviour*>*>(std::as_const(*this).Pile(holder));
}

const std::vector<CardBehaviour*>* PlayingCardsManager::Pile(Enums::CardPlayingEnums holder) const {
    switch (holder) {
        case Enums::CardPlayingEnums::holderOne: return &ArrayOfCards_A;
        case Enums::CardPlayingEnums::holderTwo: return &ArrayOfCards_B;
        case Enums::CardPlayingEnums::holderThree: return &ArrayOfCards_C;
        case Enums::CardPlayingEnums::holderFour: return &ArrayOfCards_D;
        case Enums::CardPlayingEnums::holderFive: return &ArrayOfCards_E;
        // The list names skip F, so the sixth pile is G and the seventh is H.
        case Enums::CardPlayingEnums::holderSix: return &ArrayOfCards_G;
        case Enums::CardPlayingEnums::holderSeven: return &ArrayOfCards_H;
        default: return nullptr;
    }
}

// The cases must pair up with those of Pile, or a pile would be laid out under another pile's
// anchor.
Ref<SceneNode>* PlayingCardsManager::Anchor(Enums::CardPlayingEnums holder) {
    switch (holder) {
        case Enums::CardPlayingEnums::holderOne: return &TransformCards_1;
        case Enums::CardPlayingEnums::holderTwo: return &TransformCards_2;
        case Enums::CardPlayingEnums::holderThree: return &TransformCards_3;
        case Enums::CardPlayingEnums::holderFour: return &TransformCards_4;
        case Enums::CardPlayingEnums::holderFive: return &TransformCards_5;
        case Enums::CardPlayingEnums::holderSix: return &TransformCards_6;
        case Enums::CardPlayingEnums::holderSeven: return &TransformCards_7;
        default: return nullptr;
    }
}

void PlayingCardsManager::SortCards() {
    // Pile is dereferenced without a check here and in the other loops, so kTableauPiles may hold
    // only values that Pile maps to a list. The final false puts the cards in place at once,
    // without animation.
    for (Enums::CardPlayingEnums holder : kTableauPiles)
        Helper::SortUnlockedCards(*Pile(holder), GetParrentOfCards(holder), Enums::Direction::Down,
                                  Contains::DistanceSortUnlockedCards, Contains::DistanceSortLockedCards, false);
}

// Only the anchors change; the cards move to them at the next SortCards.
void PlayingCardsManager::UseAnchors(const TransformContent& set) {
    TransformCards_1 = set.TransformCards_1;
    TransformCards_2 = set.TransformCards_2;
    TransformCards_3 = set.TransformCards_3;
    TransformCards_4 = set.TransformCards_4;
    TransformCards_5 = set.TransformCards_5;
    TransformCards_6 = set.TransformCards_6;
    TransformCards_7 = set.TransformCards_7;
}

void PlayingCardsManager::UpdatePortraitLeft() { UseAnchors(PortraitContentOnLeft); }
void PlayingCardsManager::UpdatePortraitRight() { UseAnchors(PortraitContentOnRight); }
void PlayingCardsManager::UpdateLandscapeLeft() { UseAnchors(LandscapeContentOnLeft); }
void PlayingCardsManager::UpdateLandscapeRight() { UseAnchors(LandscapeContentOnRight); }

// Turns up each pile's top card if it is face down, and each one turned earns ScoreMoveCards. The
// move that exposed the card must have been recorded already, because the record made here joins
// its undo group.
void PlayingCardsManager::UnlockLastCards() {
    for (Enums::CardPlayingEnums holder : kTableauPiles) {
        const std::vector<CardBehaviour*>& pile = *Pile(holder);
        if (pile.empty() || !pile.back() || pile.back()->IsUnlocked()) continue;
        CardBehaviour* card = pile.back();
        // Joins the group of the move that exposed the card, so one undo takes back both.
        if (UndoSystem* undo = UndoSystem::Instance())
            undo->RecordState(card, card->targetPositionCards, false, Enums::CardPlayingEnums::None,
                              Enums::ResultManager::None, card->IsUnlocked(), false, Contains::Score, true);
        // The flip and the reward come after the record, which has to hold the face-down state and
        // the score before this gain.
        card->UnlockCard(true);
        GameCounters::AddScore(Contains::ScoreMoveCards);
    }
}

// Stops at the first pile that has the card, relying on a card being in one pile at a time. The
// card left on top is not turned up here; that is the work of UnlockLastCards.
void PlayingCardsManager::RemoveThisCard(CardBehaviour* card) {
    for (Enums::CardPlayingEnums holder : kTableauPiles) {
        std::vector<CardBehaviour*>& pile = *Pile(holder);
        auto it = std::find(pile.begin(), pile.end(), card);
        if (it != pile.end()) {
            pile.erase(it);
            return;
        }
    }
}

// None has no list, so the answer for it is false.
bool PlayingCardsManager::IsExistsThisCard(CardBehaviour* card, Enums::CardPlayingEnums holder) const {
    const std::vector<CardBehaviour*>* pile = Pile(holder);
    return pile && std::find(pile->begin(), pile->end(), card) != pile->end();
}

SceneNode* PlayingCardsManager::GetParrentOfCards(Enums::CardPlayingEnums holder) {
    Ref<SceneNode>* anchor = Anchor(holder);
    return anchor ? anchor->Get() : nullptr;
}

// Searches pile by pile. A card that is not on the tableau gives None, which Pile then turns into
// null.
Enums::CardPlayingEnums PlayingCardsManager::ReturnEnumHolder(CardBehaviour* param) const {
    for (Enums::CardPlayingEnums holder : kTableauPiles)
        if (IsExistsThisCard(param, holder)) return holder;
    return Enums::CardPlayingEnums::None;
}

// Puts the card on top of the list without moving its node or taking it out of its old pile, so
// call RemoveThisCard first. Ask GetLastPositionInHolder before this too, since afterwards the
// card itself counts as the last one.
void PlayingCardsManager::UpdateNewCardToHolder(CardBehaviour* card, Enums::CardPlayingEnums holder) {
    if (std::vector<CardBehaviour*>* pile = Pile(holder)) pile->push_back(card);
}

Vec3 PlayingCardsManager::GetLastPositionInHolder(Enums::CardPlayingEnums holder) {
    const std::vector<CardBehaviour*>* pile = Pile(holder);
    if (!pile) return Vec3::Zero();
    // The slot depends on the last card's face: with that card aimed at y = 2, a gap of 0.7 for
    // face up gives 1.3, and 0.3 for face down gives 1.7.
    const Vec3 p = Helper::GetPositionInTheHolderCards(*pile, Enums::Direction::Down,
                                                       Contains::DistanceSortUnlockedCards,
                                                       Contains::DistanceSortLockedCards);
    if (p != Vec3::Zero()) return p;
    // An empty pile (or a slot that falls on the origin) starts at the anchor.
    SceneNode* anchor = GetParrentOfCards(holder);
    return anchor ? anchor->Position() : Vec3::Zero();
}

// Null does not mean that the pile is empty: a face-down top card gives null as well.
CardBehaviour* PlayingCardsManager::GetLastCard(Enums::CardPlayingEnums holder) const {
    const std::vector<CardBehaviour*>* pile = Pile(holder);
    if (!pile || pile->empty() || !pile->back()) return nullptr;
    return pile->back()->IsUnlocked() ? pile->back() : nullptr;
}

std::vector<CardBehaviour*> PlayingCardsManager::GetCardAfterThis(Enums::CardPlayingEnums holder,
                                                                  CardBehaviour* card) const {
    std::vector<CardBehaviour*> result;
    const std::vector<CardBehaviour*>* pile = Pile(holder);
    if (!pile) return result;
    auto it = std::find(pile->begin(), pile->end(), card);
    if (it == pile->end()) return result;
    // The card itself is left out: for a pile of K, Q, J and the card Q the result is J alone. It
    // is a copy, so the caller may change the pile while going through it. An empty result means
    // either that the card is on top or that it is not in this pile.
    result.assign(it + 1, pile->end());
    return result;
}

bool PlayingCardsManager::IsThisLastCard(CardBehaviour* card) const {
    const std::vector<CardBehaviour*>* pile = Pile(ReturnEnumHolder(card));
    // back() needs no check for an empty list, because ReturnEnumHolder names a pile only if it
    // found the card there, and None yields a null pile.
    return pile && pile->back() == card;
}

// Goes by list size alone, so face-down cards count too.
bool PlayingCardsManager::IsHaveCards() const {
    for (Enums::CardPlayingEnums holder : kTableauPiles)
        if (!Pile(holder)->empty()) return true;
    return false;
}
