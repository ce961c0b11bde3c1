#pragma once
// CardBehaviour: one card object: its record, its pictures, its gestures and its moves.
// The gestures and moves live in play/ (card_drag.cpp, card_tap.cpp, card_moves.cpp);
// this class is the card's state and its placement primitive.

#include <functional>
#include <memory>

#include "cards/card_properties.h"
#include "cards/card_size.h"
#include "cards/card_ui.h"
#include "core/enums.h"
#include "platform/input.h"
#include "platform/scene_component.h"
#include "platform/ui/animation_controller.h"
#include "platform/vec3.h"

class SceneNode;

class CardBehaviour : public SceneComponent, public PointerReceiver {
public:
    CardBehaviour();

    CardUI cardUI;
    Ref<AnimationController> animation;
    std::shared_ptr<CardProperties> properties;  // owned; shared with undo records
    Vec3 pointer;
    Vec3 positionUpdate;
    Ref<SceneNode> parentHolder;
    int LastSlidingIndex = 0;
    bool IsDrag = false;
    bool IsBusyAnimation = false;
    Vec3 targetPositionCards;
    Vec3 lastTargetPosition;
    SceneNode* transform = nullptr;
    int IsActiveAnimation = 0;
    int IsRotation = 0;
    // The card's hit rectangle, in its node's units.
    Vec3 size{kCardWorldWidth, kCardWorldHeight, 0};

    // ---- state
    void Awake() override;
    void InitCache();
    void Init(const CardDataProperties* data, Enums::CardBoard board, bool IsUnlocked);
    void UnlockCard(bool IsUnlock);
    void UpdateStyle(const CardDataProperties* data);
    void UpdateStateCard(Enums::CardBoard board);
    bool IsUnlocked() const;
    bool IsCardUseForPlaying() const;
    const CardDataProperties* GetDataCard() const;
    std::shared_ptr<CardProperties> GetProperties() const { return properties; }
    void UpdateDataCard(std::shared_ptr<CardProperties> record);
    void DisableOutline();
    void Refresh();

    // ---- placement: a 0.1-second flight (world or parent space), then the callback
    void MovingToPosition(const Vec3& position, bool isLocalMove, std::function<void()> OnCompletedMoving);

    // ---- gestures (play/card_drag.cpp, play/card_tap.cpp)
    PointerReceiver* AsPointerReceiver() override { return this; }
    bool HitTest(const Vec3& point) const override;
    void HandleBeginDrag() override;
    void HandleDrag() override;
    void HandleEndDrag() override;
    void HandleClick() override;
    bool DoCheckOnPlayingCards(Enums::CardPlayingEnums holder, const Vec3& positionCard);  // drag form
    bool DoCheckOnResultCards(Enums::ResultManager holder, const Vec3& positionCard);      // drag form
    bool DoCheckOnResultCards(Enums::ResultManager holder, bool IsFromHolderHint);        // tap form
    bool DoCheckOnPlayingCards(Enums::CardPlayingEnums holder);                            // tap form
    bool DoUpdateResultRegions();

    // ---- moves between piles (play/card_moves.cpp)
    bool CanPickUp() const;
    bool CanPlaceOnTableau(Enums::CardPlayingEnums holder) const;
    bool CanPlaceOnFoundation(Enums::ResultManager holder) const;
    // Takes the card from its pile (tableau, foundation or the top of the waste) with its
    // undo record and the score of the move; refreshWaste lays out stock and waste after a
    // waste card left.
    void TakeFromSource(bool toFoundation, bool refreshWaste = true);
    void DoingUpdatePlayingRegions(Enums::CardPlayingEnums holder);
    void DoUpdateResultRegions(Enums::ResultManager holder);
    void DistributeTheFollowCards(bool resetPosition);
    void DoErrorChoise();
    void TurnOffErrorNotification();

private:
    // Set by a drag begin that picked the card up, cleared at its end. The engine sends the
    // rest of a drag also to a card that did not react, which must then stay put.
    bool IsHeld = false;
    // The completion of the flight back: under the old parent at its old place, the carried
    // cards back in their pile; showError adds the shake and the end-of-game checks.
    void ReturnAfterRefusedDrop(bool showError = true);
    // Lands every card still flying (and this card's own flight); true when the card still
    // reacts afterwards.
    bool LandCardsInFlight();
    // The cards lying on this tableau card go into cardsMemoryTemp, as its children.
    void CarryCardsLyingOnIt();
    // The flight of both landings (tableau and foundation); joinPile hands the card to
    // the pile as the flight starts.
    void FlyOntoPile(SceneNode* anchor, const Vec3& slot, std::function<SceneNode*()> currentAnchor,
                     bool carriesFollowers, const std::function<void()>& joinPile);
};
