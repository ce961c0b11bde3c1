// The move of a card between piles: who may be picked up, where a card may be laid, how it
// leaves its pile (undo record and score), its flight, its landing, and the error shake.

#include "cards/card_behaviour.h"
#include "core/contains.h"
#include "core/rules.h"
#include "platform/engine.h"
#include "platform/scene_node.h"
#include "play/game_counters.h"
#include "play/game_manager.h"
#include "play/game_play.h"
#include "play/undo_system.h"
#include "services/sound_systems.h"
#include "table/helper.h"
#include "table/helper_cards_manager.h"
#include "table/hiden_cards_manager.h"
#include "table/playing_cards_manager.h"
#include "table/result_cards_manager.h"
#include "ui/announcer.h"
#include "ui/hud_system.h"

namespace {

constexpr float kErrorShakeSeconds = 0.05f;

bool IsPlaying() {
    GameManager* game = GameManager::Instance();
    return game && game->IsGameReady();
}

HelperCardsManager* Holder() { return HelperCardsManager::Instance(); }

SceneNode* HolderNode() {
    HelperCardsManager* helper = Holder();
    return helper ? helper->holderDefault.Get() : nullptr;
}

bool CarriesCards() {
    HelperCardsManager* helper = Holder();
    return helper && !helper->cardsMemoryTemp.empty();
}

// Lands a card (or a carried card) under a pile's anchor, drawn above the pile's others.
void PutUnder(SceneNode* node, SceneNode* anchor) {
    if (!node || !anchor) return;
    node->SetParent(anchor, true);
    node->SetAsLastSibling();
}

// What every landing does after the card is in place.
void AfterLanding() {
    if (PlayingCardsManager* tableau = PlayingCardsManager::Instance()) tableau->UnlockLastCards();
    if (SoundSystems* sound = SoundSystems::Instance()) sound->PlaySound(Enums::SoundIndex::Draw);
    GamePlay* play = GamePlay::Instance();
    if (!play) return;
    play->DoCheckWiningCondition();
    HidenCardsManager* stock = HidenCardsManager::Instance();
    if (stock && !stock->IsExistAnyCards()) play->CheckIsConditionLose();
}

}  // namespace

// ---- helpers shared by the gestures

bool CardBehaviour::LandCardsInFlight() {
    // Every card still flying lands first (its landing may turn a card or end the game), so
    // this gesture never interleaves with a landing that is still due.
    if (GamePlay* play = GamePlay::Instance()) play->LandFlyingCards();
    if (SceneNode* node = Node()) GetEngine().Tweens().Complete(node);
    return CanPickUp();
}

void CardBehaviour::CarryCardsLyingOnIt() {
    PlayingCardsManager* tableau = PlayingCardsManager::Instance();
    HelperCardsManager* helper = Holder();
    if (!tableau || !helper || !Node()) return;
    const Enums::CardPlayingEnums pile = tableau->ReturnEnumHolder(this);
    if (pile == Enums::CardPlayingEnums::None) return;
    for (CardBehaviour* follower : tableau->GetCardAfterThis(pile, this)) {
        if (!follower) continue;
        helper->cardsMemoryTemp.push_back(follower);
        if (SceneNode* node = follower->Node()) node->SetParent(Node(), true);
    }
}

// ---- the rules

bool CardBehaviour::CanPickUp() const {
    if (!IsUnlocked() || !IsPlaying()) return false;
    // A foundation card under another is covered: only the top one may come back down.
    if (const ResultCardsManager* foundations = ResultCardsManager::Instance()) {
        const Enums::ResultManager holder = foundations->ReturnEnumHolder(const_cast<CardBehaviour*>(this));
        if (holder != Enums::ResultManager::None && foundations->GetLastCard(holder) != this) return false;
    }
    if (IsCardUseForPlaying()) return true;
    const HidenCardsManager* stock = HidenCardsManager::Instance();
    return stock && stock->IsThatLastCardsShowing(const_cast<CardBehaviour*>(this));
}

bool CardBehaviour::CanPlaceOnTableau(Enums::CardPlayingEnums holder) const {
    const PlayingCardsManager* tableau = PlayingCardsManager::Instance();
    const CardDataProperties* data = GetDataCard();
    if (!tableau || !data || !properties) return false;
    const std::vector<CardBehaviour*>* pile = tableau->Pile(holder);
    if (!pile) return false;
    const CardBehaviour* last = tableau->GetLastCard(holder);
    // A king only on a really empty pile: a face-down top card (its uncovering card still
    // in the air) is not a free place.
    if (!last) return pile->empty() && data->GetCardValue() == Rules::King;
    const CardDataProperties* lastData = last->GetDataCard();
    if (!lastData) return false;
    return !properties->IsSameColorCard(lastData) && data->GetCardValue() + 1 == lastData->GetCardValue();
}

bool CardBehaviour::CanPlaceOnFoundation(Enums::ResultManager holder) const {
    const ResultCardsManager* foundations = ResultCardsManager::Instance();
    const CardDataProperties* data = GetDataCard();
    if (!foundations || !data || !foundations->Pile(holder)) return false;
    CardBehaviour* last = foundations->GetLastCard(holder);
    if (!last) return data->GetCardValue() == Rules::Ace;
    const CardDataProperties* lastData = last->GetDataCard();
    if (!lastData) return false;
    return data->GetCardValue() == lastData->GetCardValue() + 1 && !CarriesCards() &&
           foundations->IsHaveSameTypeCard(holder, const_cast<CardBehaviour*>(this));
}

// ---- leaving the source pile

void CardBehaviour::TakeFromSource(bool toFoundation, bool refreshWaste) {
    UndoSystem* undo = UndoSystem::Instance();
    const bool faceUp = IsUnlocked();

    if (IsCardUseForPlaying()) {
        ResultCardsManager* foundations = ResultCardsManager::Instance();
        PlayingCardsManager* tableau = PlayingCardsManager::Instance();
        const Enums::ResultManager fromFoundation =
            foundations ? foundations->ReturnEnumHolder(this) : Enums::ResultManager::None;
        const Enums::CardPlayingEnums fromTableau =
            tableau ? tableau->ReturnEnumHolder(this) : Enums::CardPlayingEnums::None;
        // Recorded first, so the record keeps the score from before the move.
        if (undo)
            undo->RecordState(this, targetPositionCards, false, fromTableau, fromFoundation, faceUp, false,
                              Contains::Score, false);
        if (fromFoundation != Enums::ResultManager::None) {
            GameCounters::AddScore(toFoundation ? Contains::ScoreMoveCards : -Contains::ScoreResultCards);
            foundations->OutOfHolder(this);
        }
        if (fromTableau != Enums::CardPlayingEnums::None) {
            GameCounters::AddScore(toFoundation ? Contains::ScoreMoveCards : 0);
            tableau->RemoveThisCard(this);
        }
        return;
    }

    HidenCardsManager* stock = HidenCardsManager::Instance();
    if (undo)
        undo->RecordState(this, targetPositionCards, true, Enums::CardPlayingEnums::None, Enums::ResultManager::None,
                          faceUp, stock && stock->IsHaveCardsOnShower(this), Contains::Score, false);
    if (stock) stock->OutOfHolder(this);
    GameCounters::AddScore(toFoundation ? Contains::ScoreResultCards : Contains::ScoreMoveCards);
    if (refreshWaste && stock) stock->RefreshCards();
}

// ---- the flight and the landing

// Both landings: the card flies above every pile to the pile's next slot and, on landing,
// goes under the pile's anchor of that moment (a layout switch during the flight replaces
// the anchor). The pile takes the card at once, so the rules see it there.
void CardBehaviour::FlyOntoPile(SceneNode* anchor, const Vec3& slot,
                                std::function<SceneNode*()> currentAnchor, bool carriesFollowers,
                                const std::function<void()>& joinPile) {
    UpdateStateCard(Enums::CardBoard::CardUse);
    if (!anchor) return;
    SceneNode* holderNode = HolderNode();
    if (holderNode && Node()) Node()->SetParent(holderNode, true);
    targetPositionCards = slot;
    Ref<SceneNode> landingAnchor = anchor;
    MovingToPosition(slot, false, [this, currentAnchor = std::move(currentAnchor), carriesFollowers, landingAnchor] {
        SceneNode* current = currentAnchor();
        PutUnder(Node(), current ? current : landingAnchor.Get());
        if (carriesFollowers) DistributeTheFollowCards(true);
        AfterLanding();
    });
    joinPile();
    if (holderNode && Node() && Node()->Parent() == holderNode) Node()->SetAsLastSibling();
}

void CardBehaviour::DoingUpdatePlayingRegions(Enums::CardPlayingEnums holder) {
    PlayingCardsManager* tableau = PlayingCardsManager::Instance();
    SceneNode* anchor = tableau ? tableau->GetParrentOfCards(holder) : nullptr;
    if (!anchor) return UpdateStateCard(Enums::CardBoard::CardUse);
    auto current = [holder]() -> SceneNode* {
        PlayingCardsManager* piles = PlayingCardsManager::Instance();
        return piles ? piles->GetParrentOfCards(holder) : nullptr;
    };
    FlyOntoPile(anchor, tableau->GetLastPositionInHolder(holder), current, true,
                [this, tableau, holder] { tableau->UpdateNewCardToHolder(this, holder); });
}

void CardBehaviour::DoUpdateResultRegions(Enums::ResultManager holder) {
    ResultCardsManager* foundations = ResultCardsManager::Instance();
    SceneNode* anchor = foundations ? foundations->GetHolderCards(holder) : nullptr;
    if (!anchor) return UpdateStateCard(Enums::CardBoard::CardUse);
    auto current = [holder]() -> SceneNode* {
        ResultCardsManager* piles = ResultCardsManager::Instance();
        return piles ? piles->GetHolderCards(holder) : nullptr;
    };
    FlyOntoPile(anchor, foundations->GetLastPositionInHolder(holder), current, false,
                [this, foundations, holder] { foundations->UpdateNewCardToHolder(this, holder); });
}

void CardBehaviour::DistributeTheFollowCards(bool resetPosition) {
    HelperCardsManager* helper = Holder();
    if (!helper || helper->cardsMemoryTemp.empty()) return;
    PlayingCardsManager* tableau = PlayingCardsManager::Instance();
    // Taken out first: the list may be refilled by what runs below.
    const std::vector<CardBehaviour*> carried = std::move(helper->cardsMemoryTemp);
    helper->cardsMemoryTemp.clear();
    if (!tableau) return;

    const Enums::CardPlayingEnums pile = tableau->ReturnEnumHolder(this);
    SceneNode* parent = Node() ? Node()->Parent() : nullptr;
    for (CardBehaviour* follower : carried) {
        if (!follower) continue;
        SceneNode* node = follower->Node();
        if (pile == Enums::CardPlayingEnums::None) {
            // This card is on no tableau pile, so the run has no pile to join: each card
            // stays in its own pile and goes back under that pile's anchor.
            PutUnder(node, tableau->GetParrentOfCards(tableau->ReturnEnumHolder(follower)));
        } else {
            if (resetPosition) follower->targetPositionCards = tableau->GetLastPositionInHolder(pile);
            tableau->RemoveThisCard(follower);
            if (node && parent) node->SetParent(parent, true);
            tableau->UpdateNewCardToHolder(follower, pile);
        }
        // Carried cards ride on their card; set them exactly on their slots.
        if (node) node->SetPosition(follower->targetPositionCards);
    }
}

// ---- the error feedback

void CardBehaviour::DoErrorChoise() {
    if (Announcer* announcer = Announcer::Instance()) announcer->CardRefused(this);
    if (AnimationController* controller = animation.Get()) controller->SetBool(IsRotation, true);
    CancelInvoke("TurnOffErrorNotification");
    Invoke("TurnOffErrorNotification", kErrorShakeSeconds, [this] { TurnOffErrorNotification(); });
}

void CardBehaviour::TurnOffErrorNotification() {
    if (AnimationController* controller = animation.Get()) controller->SetBool(IsRotation, false);
}
