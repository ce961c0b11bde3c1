#pragma once
// PlayingCardsManager: the seven tableau piles, their anchors and their queries
// (table/playing_cards_manager.cpp), and the searches over the whole tableau
// (table/tableau_search.cpp).

#include <vector>

#include "core/enums.h"
#include "core/singleton.h"
#include "platform/object.h"
#include "platform/vec3.h"

class CardBehaviour;
class SceneNode;

class PlayingCardsManager : public Singleton<PlayingCardsManager> {
public:
    struct TransformContent {
        Ref<SceneNode> TransformCards_1, TransformCards_2, TransformCards_3, TransformCards_4, TransformCards_5,
            TransformCards_6, TransformCards_7;
    };

    Ref<SceneNode> TransformCards_1, TransformCards_2, TransformCards_3, TransformCards_4, TransformCards_5,
        TransformCards_6, TransformCards_7;
    std::vector<CardBehaviour*> ArrayOfCards_A, ArrayOfCards_B, ArrayOfCards_C, ArrayOfCards_D, ArrayOfCards_E,
        ArrayOfCards_G, ArrayOfCards_H;
    TransformContent PortraitContentOnLeft, PortraitContentOnRight, LandscapeContentOnLeft, LandscapeContentOnRight;
    SceneNode* transform = nullptr;

    void Awake() override;

    // The list and the anchor of a pile; null for None or a value out of range.
    std::vector<CardBehaviour*>* Pile(Enums::CardPlayingEnums holder);
    const std::vector<CardBehaviour*>* Pile(Enums::CardPlayingEnums holder) const;
    Ref<SceneNode>* Anchor(Enums::CardPlayingEnums holder);

    void SortCards();
    void UpdatePortraitLeft();
    void UpdatePortraitRight();
    void UpdateLandscapeLeft();
    void UpdateLandscapeRight();
    void UnlockLastCards();
    void RemoveThisCard(CardBehaviour* card);
    bool IsExistsThisCard(CardBehaviour* card, Enums::CardPlayingEnums holder) const;
    SceneNode* GetParrentOfCards(Enums::CardPlayingEnums holder);
    Enums::CardPlayingEnums ReturnEnumHolder(CardBehaviour* param) const;
    void UpdateNewCardToHolder(CardBehaviour* card, Enums::CardPlayingEnums holder);
    Vec3 GetLastPositionInHolder(Enums::CardPlayingEnums holder);
    CardBehaviour* GetLastCard(Enums::CardPlayingEnums holder) const;
    std::vector<CardBehaviour*> GetCardAfterThis(Enums::CardPlayingEnums holder, CardBehaviour* card) const;
    bool IsThisLastCard(CardBehaviour* card) const;
    bool IsHaveCards() const;

    // ---- searches over the tableau
    std::vector<CardBehaviour*> GetHintCards();
    CardBehaviour* GetCardResult(Enums::CardPlayingEnums except, CardBehaviour* cardCompare, CardBehaviour* cardBefore);
    bool CollectCardsToResultHolder();
    bool IsHaveEmptySpace() const;
    // True when at least one of the seven piles holds no card.
    bool IsHaveEmptyPile() const;

private:
    void UseAnchors(const TransformContent& set);
};
