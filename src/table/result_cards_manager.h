/*
 * Keeps four piles of cards, each with a scene node as its anchor, and answers which card is on
 * top, which pile holds a card and which top card would take another. Callers name a pile by its
 * enum value, which Pile and Anchor turn into the matching member. A layout change swaps the
 * anchors and leaves the piles alone.
 */
#pragma once
// ResultCardsManager: the four foundations, built up by suit from the ace.

#include <vector>

#include "core/enums.h"
#include "core/singleton.h"
#include "platform/object.h"
#include "platform/vec3.h"

class CardBehaviour;
class SceneNode;

class ResultCardsManager : public Singleton<ResultCardsManager> {
public:
    struct TransformContents {
        Ref<SceneNode> TransformCards_1, TransformCards_2, TransformCards_3, TransformCards_4;
    };

    // The anchors in use, overwritten from one of the four sets below when the layout changes.
    Ref<SceneNode> TransformCards_1, TransformCards_2, TransformCards_3, TransformCards_4;
    TransformContents PortraitTransformOnLeft, PortraitTransformOnRight, LandscapeTransformOnLeft,
        LandscapeTransformOnRight;
    // Bottom card first, top card at the back. The cards are not owned: taking one out deletes
    // nothing.
    std::vector<CardBehaviour*> holdTheCardsOne, holdTheCardsTwo, holdTheCardsThree, holdTheCardsFour;
    SceneNode* transform = nullptr;

    void Awake() override;

    std::vector<CardBehaviour*>* Pile(Enums::ResultManager holder);
    const std::vector<CardBehaviour*>* Pile(Enums::ResultManager holder) const;
    Ref<SceneNode>* Anchor(Enums::ResultManager holder);

    bool IsExistsThisCard(CardBehaviour* card, Enums::ResultManager holder) const;
    Vec3 GetLastPositionInHolder(Enums::ResultManager holder);
    void SortCards();
    void UpdatePortraitOnLeft();
    void UpdatePortraitOnRight();
    void UpdateLandscapeOnLeft();
    void UpdateLandscapeOnRight();
    CardBehaviour* GetLastCard(Enums::ResultManager holder) const;
    SceneNode* GetHolderCards(Enums::ResultManager holder);
    void UpdateNewCardToHolder(CardBehaviour* card, Enums::ResultManager holder);
    Enums::ResultManager ReturnEnumHolder(CardBehaviour* param) const;
    void OutOfHolder(CardBehaviour* card);
    bool IsHaveSameTypeCard(Enums::ResultManager holder, CardBehaviour* param) const;
    CardBehaviour* GetCardResult(Enums::ResultManager except, CardBehaviour* cardCompare) const;

private:
    void UseAnchors(const TransformContents& set);
};
