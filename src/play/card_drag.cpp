// Dragging a card: it follows the pointer with the cards lying on it, and at the release
// the first pile near it that accepts it takes it; otherwise it flies back and shakes.

#include "cards/card_behaviour.h"
#include "core/contains.h"
#include "platform/scene_node.h"
#include "play/game_counters.h"
#include "play/game_play.h"
#include "table/helper.h"
#include "table/helper_cards_manager.h"
#include "table/hiden_cards_manager.h"
#include "table/playing_cards_manager.h"
#include "table/result_cards_manager.h"

namespace {

// Half the size of a pile's slot: a card is over the pile when it lies strictly inside.
constexpr float kDropHalfWidth = Contains::OffSetWidthCard * 0.5f;
constexpr float kDropHalfHeight = Contains::OffSetHeightCard * 0.5f;

bool InsideDropBox(const Vec3& slot, const Vec3& position) {
    return slot.x - kDropHalfWidth < position.x && position.x < slot.x + kDropHalfWidth &&
           slot.y - kDropHalfHeight < position.y && position.y < slot.y + kDropHalfHeight;
}

SceneNode* HolderNode() {
    HelperCardsManager* helper = HelperCardsManager::Instance();
    return helper ? helper->holderDefault.Get() : nullptr;
}

}  // namespace

bool CardBehaviour::HitTest(const Vec3& point) const {
    const SceneNode* node = Node();
    return node && PointerInput::RectangleHit(*node, size, point);
}

void CardBehaviour::HandleBeginDrag() {
    IsDrag = true;
    if (!CanPickUp()) return;
    if (!LandCardsInFlight()) return;
    SceneNode* node = Node();
    if (!node) return;
    if (GamePlay* play = GamePlay::Instance()) play->DisableHintGame();
    GameCounters::CountMove();

    const Vec3 world = Helper::GetWorldPosition();
    const Vec3 at = node->Position();
    pointer = Vec3(at.x - world.x, at.y - world.y, 0);
    parentHolder = node->Parent();
    LastSlidingIndex = node->SiblingIndex();
    if (SceneNode* holder = HolderNode()) {
        node->SetParent(holder, true);
        node->SetAsLastSibling();
    }
    IsHeld = true;
    // On a foundation or the waste nothing lies on the card.
    CarryCardsLyingOnIt();
}

void CardBehaviour::HandleDrag() {
    if (!IsHeld || !IsDrag || !CanPickUp()) return;
    SceneNode* node = Node();
    if (!node) return;
    // A re-layout during the drag took the card back to its pile: it no longer follows.
    SceneNode* holder = HolderNode();
    if (holder && node->Parent() != holder) return;
    const Vec3 world = Helper::GetWorldPosition();
    positionUpdate = Vec3(world.x + pointer.x, world.y + pointer.y, 0);
    node->SetPosition(positionUpdate);
}

void CardBehaviour::HandleEndDrag() {
    if (!IsHeld) return;
    IsHeld = false;
    SceneNode* node = Node();
    if (!node) return;

    SceneNode* holder = HolderNode();
    if (holder && node->Parent() != holder) {
        // Already laid out in its pile again (a layout switch): the drag is void.
        parentHolder = nullptr;
        DistributeTheFollowCards(false);
        MovingToPosition(targetPositionCards, false, {});
        return;
    }
    if (!CanPickUp()) {
        // The game left Playing during the drag: back to its place, without a verdict.
        MovingToPosition(targetPositionCards, false, [this] { ReturnAfterRefusedDrop(false); });
        return;
    }

    DisableOutline();
    const Vec3 released = node->Position();
    for (Enums::CardPlayingEnums pile : kTableauPiles)
        if (DoCheckOnPlayingCards(pile, released)) return;
    for (Enums::ResultManager foundation : kFoundations)
        if (DoCheckOnResultCards(foundation, released)) return;
    MovingToPosition(targetPositionCards, false, [this] { ReturnAfterRefusedDrop(true); });
}

bool CardBehaviour::DoCheckOnPlayingCards(Enums::CardPlayingEnums holder, const Vec3& positionCard) {
    PlayingCardsManager* tableau = PlayingCardsManager::Instance();
    if (!tableau || !tableau->Pile(holder)) return false;
    if (!InsideDropBox(tableau->GetLastPositionInHolder(holder), positionCard)) return false;
    if (tableau->IsExistsThisCard(this, holder)) return false;
    if (!CanPlaceOnTableau(holder)) return false;
    TakeFromSource(false);
    DoingUpdatePlayingRegions(holder);
    return true;
}

bool CardBehaviour::DoCheckOnResultCards(Enums::ResultManager holder, const Vec3& positionCard) {
    ResultCardsManager* foundations = ResultCardsManager::Instance();
    if (!foundations || !foundations->Pile(holder)) return false;
    if (!InsideDropBox(foundations->GetLastPositionInHolder(holder), positionCard)) return false;
    if (foundations->IsExistsThisCard(this, holder)) return false;
    if (!CanPlaceOnFoundation(holder)) return false;
    TakeFromSource(true);
    DoUpdateResultRegions(holder);
    return true;
}

void CardBehaviour::ReturnAfterRefusedDrop(bool showError) {
    SceneNode* parent = parentHolder.Get();
    SceneNode* node = Node();
    SceneNode* holder = HolderNode();
    // Unless a re-layout has meanwhile put the card back under its pile's anchor.
    if (parent && node && (!holder || node->Parent() == holder)) {
        node->SetParent(parent, true);
        node->SetSiblingIndex(LastSlidingIndex);
    }
    // The carried cards go home even when the old parent is gone.
    DistributeTheFollowCards(false);
    parentHolder = nullptr;
    if (!parent) return;
    if (!showError) return;
    DoErrorChoise();
    GamePlay* play = GamePlay::Instance();
    if (!play) return;
    play->DoCheckWiningCondition();
    HidenCardsManager* stock = HidenCardsManager::Instance();
    if (stock && stock->cardsUsingLock.empty() && stock->cardUsingUnlock.empty()) play->CheckIsConditionLose();
}
