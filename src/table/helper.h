#pragma once
// Helper: the layout arithmetic of the piles, the shuffle and the score rule.

#include <vector>

#include "core/enums.h"
#include "platform/vec3.h"

class CardBehaviour;
class SceneNode;

struct Helper {
    // All but the last nubmerLastCard cards on the anchor; those fan out from it, each
    // |distance| further in the direction.
    static void SortCards(const std::vector<CardBehaviour*>& cardSort, SceneNode* holder, int nubmerLastCard,
                          Enums::Direction direction, float distance, bool IsUseAnimation);
    // Each card |distanceUnlocked| (face up) or |distanceLocked| (face down) after the one before.
    static void SortUnlockedCards(const std::vector<CardBehaviour*>& cardSort, SceneNode* holder,
                                  Enums::Direction direction, float distanceUnlocked, float distanceLocked,
                                  bool IsUseAnimation);
    // How far from the anchor SortUnlockedCards lays the last card of the list.
    static float UnlockedFanLength(const std::vector<CardBehaviour*>& cardSort, float distanceUnlocked,
                                   float distanceLocked);
    // The next slot after the last card (from its target position), or the zero vector.
    static Vec3 GetPositionInTheHolderCards(const std::vector<CardBehaviour*>& CardsHolder, Enums::Direction direction,
                                            float distanceUnlocked, float distanceLocked);
    // The pointer in world coordinates.
    static Vec3 GetWorldPosition();
    // P moved by d in the direction; None (and unknown values) leave it.
    static Vec3 Offset(const Vec3& p, Enums::Direction direction, float d);

    // A new list in a uniformly random order (the engine's random source).
    static std::vector<CardBehaviour*> SortRandom(const std::vector<CardBehaviour*>& cards);
    // Contains::Score + param, kept within 0..99999. The display is the caller's.
    static void UpdateScore(int param);
};
