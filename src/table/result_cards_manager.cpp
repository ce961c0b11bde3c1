// ResultCardsManager: the four foundations. Every card of a foundation lies on its anchor.

#include "table/result_cards_manager.h"

#include <algorithm>
#include <utility>

#include "cards/card_behaviour.h"
#include "core/contains.h"
#include "platform/scene_node.h"
#include "table/helper.h"

namespace {

// Turns a missing card into missing data, so that the suit and rank checks below test one pointer
// for both.
const CardDataProperties* DataOf(const CardBehaviour* card) { return card ? card->GetDataCard() : nullptr; }

}  // namespace

void ResultCardsManager::Awake() {
    Singleton<ResultCardsManager>::Awake();
    transform = Node();
}

// Borrows the switch of the const overload, so the two cannot disagree. Casting const away is
// allowed here because this object, and with it the vectors, is not const.
std::vector<CardBehaviour*>* ResultCardsManager::Pile(Enums::ResultManager holder) {
    return const_cast<std::vector<CardBehaviour*>*>(std::as_const(*this).Pile(holder));
}

// Null for any value that names no foundation. Methods given a holder by a caller test for this;
// the loops over kFoundations dereference at once, so that list may hold these four values only.
const std::vector<CardBehaviour*>* ResultCardsManager::Pile(Enums::ResultManager holder) const {
    switch (holder) {
        case Enums::ResultManager::holderOne: return &holdTheCardsOne;
        case Enums::ResultManager::holderTwo: return &holdTheCardsTwo;
        case Enums::ResultManager::holderThree: return &holdTheCardsThree;
        case Enums::ResultManager::holderFour: return &holdTheCardsFour;
        default: return nullptr;
    }
}

Ref<SceneNode>* ResultCardsManager::Anchor(Enums::ResultManager holder) {
    switch (holder) {
        case Enums::ResultManager::holderOne: return &TransformCards_1;
        case Enums::ResultManager::holderTwo: return &TransformCards_2;
        case Enums::ResultManager::holderThree: return &TransformCards_3;
        case Enums::ResultManager::holderFour: return &TransformCards_4;
        default: return nullptr;
    }
}

bool ResultCardsManager::IsExistsThisCard(CardBehaviour* card, Enums::ResultManager holder) const {
    const std::vector<CardBehaviour*>* pile = Pile(holder);
    return pile && std::find(pile->begin(), pile->end(), card) != pile->end();
}

// Answers with null-free values: an unknown holder gives the zero vector.
Vec3 ResultCardsManager::GetLastPositionInHolder(Enums::ResultManager holder) {
    const std::vector<CardBehaviour*>* pile = Pile(holder);
    if (!pile) return Vec3::Zero();
    const Vec3 p = Helper::GetPositionInTheHolderCards(*pile, Enums::Direction::None,
                                                       Contains::DistanceSortUnlockedCards,
                                                       Contains::DistanceSortLockedCards);
    // Zero doubles as "no position found", so the anchor answers instead. Without an anchor the
    // result is zero as well.
    if (p != Vec3::Zero()) return p;
    SceneNode* anchor = GetHolderCards(holder);
    return anchor ? anchor->Position() : Vec3::Zero();
}

// Places the piles on the anchors in use at the moment of the call, so a layout change has to come
// first.
void ResultCardsManager::SortCards() {
    for (Enums::ResultManager holder : kFoundations)
        Helper::SortCards(*Pile(holder), GetHolderCards(holder), 0, Enums::Direction::None, 0.0f, false);
}

// Rebinds the anchors and moves no card: the piles stay where they were until SortCards or the
// like places them again.
void ResultCardsManager::UseAnchors(const TransformContents& set) {
    TransformCards_1 = set.TransformCards_1;
    TransformCards_2 = set.TransformCards_2;
    TransformCards_3 = set.TransformCards_3;
    TransformCards_4 = set.TransformCards_4;
}

void ResultCardsManager::UpdatePortraitOnLeft() { UseAnchors(PortraitTransformOnLeft); }
void ResultCardsManager::UpdatePortraitOnRight() { UseAnchors(PortraitTransformOnRight); }
void ResultCardsManager::UpdateLandscapeOnLeft() { UseAnchors(LandscapeTransformOnLeft); }
void ResultCardsManager::UpdateLandscapeOnRight() { UseAnchors(LandscapeTransformOnRight); }

// Null means "no face-up card on top", not "empty": a pile whose top card is face down gives null
// too.
CardBehaviour* ResultCardsManager::GetLastCard(Enums::ResultManager holder) const {
    const std::vector<CardBehaviour*>* pile = Pile(holder);
    if (!pile || pile->empty() || !pile->back()) return nullptr;
    return pile->back()->IsUnlocked() ? pile->back() : nullptr;
}

SceneNode* ResultCardsManager::GetHolderCards(Enums::ResultManager holder) {
    Ref<SceneNode>* anchor = Anchor(holder);
    return anchor ? anchor->Get() : nullptr;
}

// Appends, since the back of the vector is the top of the pile. Nothing here looks for a card
// already present, so the caller takes it out of its old pile first.
void ResultCardsManager::UpdateNewCardToHolder(CardBehaviour* card, Enums::ResultManager holder) {
    if (std::vector<CardBehaviour*>* pile = Pile(holder)) pile->push_back(card);
}

Enums::ResultManager ResultCardsManager::ReturnEnumHolder(CardBehaviour* param) const {
    for (Enums::ResultManager holder : kFoundations)
        if (IsExistsThisCard(param, holder)) return holder;
    return Enums::ResultManager::None;
}

// Erases the first entry found and keeps the order of the rest. A card in no foundation changes
// nothing.
void ResultCardsManager::OutOfHolder(CardBehaviour* card) {
    for (Enums::ResultManager holder : kFoundations) {
        std::vector<CardBehaviour*>& pile = *Pile(holder);
        auto it = std::find(pile.begin(), pile.end(), card);
        if (it != pile.end()) {
            pile.erase(it);
            return;
        }
    }
}

// Compares suits and leaves the rank to others. An empty pile answers false, so whether a card may
// start a foundation has to be decided elsewhere.
bool ResultCardsManager::IsHaveSameTypeCard(Enums::ResultManager holder, CardBehaviour* param) const {
    const std::vector<CardBehaviour*>* pile = Pile(holder);
    if (!pile || pile->empty()) return false;
    // The top card's face is not looked at.
    const CardDataProperties* top = DataOf(pile->back());
    const CardDataProperties* card = DataOf(param);
    return top && card && top->GetCardType() == card->GetCardType();
}

// Finds the foundation card that cardCompare could be laid on, skipping the pile named by except;
// GetHintCards passes None to search them all. An empty foundation cannot match, as it has no top
// card to return. That is why GetHintCards tests for an ace separately after this call.
CardBehaviour* ResultCardsManager::GetCardResult(Enums::ResultManager except, CardBehaviour* cardCompare) const {
    const CardProperties* record = cardCompare ? cardCompare->properties.get() : nullptr;
    const CardDataProperties* data = DataOf(cardCompare);
    if (!record || !data) return nullptr;
    for (Enums::ResultManager holder : kFoundations) {
        if (holder == except) continue;
        CardBehaviour* top = GetLastCard(holder);
        const CardDataProperties* topData = DataOf(top);
        // topData is null when the pile is empty or its top is face down, so this first test also
        // guards top.
        if (topData && record->IsBiggerThan(topData) && data->GetCardType() == topData->GetCardType()) return top;
    }
    return nullptr;
}
