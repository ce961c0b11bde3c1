#pragma once
// HidenCardsManager: the stock (face down) and the waste (face up).

#include <vector>

#include "core/enums.h"
#include "core/singleton.h"
#include "platform/object.h"
#include "platform/ui/animation_controller.h"

class CardBehaviour;
class SceneNode;

class HidenCardsManager : public Singleton<HidenCardsManager> {
public:
    struct TransformContents {
        Ref<SceneNode> TransformCardsHidden;
        Ref<SceneNode> TransformCardsShower;
    };

    HidenCardsManager();

    Ref<SceneNode> TransformCardsHidden;
    Ref<SceneNode> TransformCardsShower;
    TransformContents PortraitTransformOnLeft, PortraitTransformOnRight, LandscapeTransformOnLeft,
        LandscapeTransformOnRight;
    std::vector<Ref<AnimationController>> AnimationHint;
    std::vector<CardBehaviour*> cardsUsingLock;   // the stock
    std::vector<CardBehaviour*> cardUsingUnlock;  // the waste
    SceneNode* transform = nullptr;
    CardBehaviour* cardAnimation = nullptr;
    bool IsWaitingAnimation = false;
    int IsActiveAnimation = 0;

    void Awake() override;

    void DoShowingLockedCards();
    void InvokeCompletedAnimation();
    void RefreshCards();
    void RefreshCards(Enums::Direction direction);
    void UpdatePortraitOnLeft();
    void UpdatePortraitOnRight();
    void UpdateLandscapeOnLeft();
    void UpdateLandscapeOnRight();
    void UpdateCards(const std::vector<CardBehaviour*>& cards);
    CardBehaviour* GetLastCardHolder();
    CardBehaviour* GetLastCardShower();
    void Reset();
    void AddTheNewCardsToHidenCards(CardBehaviour* card, bool IsCardOnShower);
    void OutOfHolder(CardBehaviour* card);
    bool IsThatLastCardsShowing(CardBehaviour* card) const;
    bool IsLastedCard(CardBehaviour* card) const;
    bool IsHaveCardsOnShower(CardBehaviour* card) const;
    bool IsExistAnyCards() const;
    bool IsHaveLockedCards() const;
    std::vector<CardBehaviour*> GetHintCards();
    // True when a king lies on the waste where the player can still bring it on top (the
    // places GetHintCards tries) and a tableau pile is empty for it.
    bool IsHaveKingForEmptySpace() const;
    void EnableHintAnimation();
    void DisableHintAnimation();

private:
    void UseAnchors(const TransformContents& set);
};
