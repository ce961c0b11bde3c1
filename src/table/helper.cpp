// Pile layout: where each card of a pile rests, the next slot of a pile, the shuffle and
// the score rule. All layout arithmetic works on targetPositionCards, never on where a
// node is drawn, so a card still in flight counts as arrived.

#include "table/helper.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "cards/card_behaviour.h"
#include "core/contains.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/scene_node.h"

namespace {

constexpr int kScoreMin = 0;
constexpr int kScoreMax = 99999;

// One card onto its place under the anchor: re-parent only when it hangs elsewhere, so a
// card already on the pile keeps its sibling order and its scale.
void PlaceCard(CardBehaviour* card, SceneNode* anchor, const Vec3& position, bool IsUseAnimation) {
    SceneNode* node = card->Node();
    if (!node) return;
    if (node->Parent() != anchor) {
        node->SetParent(anchor, true);
        node->SetLocalScale(Vec3::One());
    }
    card->targetPositionCards = position;
    if (IsUseAnimation)
        card->MovingToPosition(position, false, nullptr);
    else
        node->SetPosition(position);
}

// The gap after a card follows that card's own face.
float GapAfter(const CardBehaviour& card, float distanceUnlocked, float distanceLocked) {
    return card.IsUnlocked() ? std::fabs(distanceUnlocked) : std::fabs(distanceLocked);
}

}  // namespace

Vec3 Helper::Offset(const Vec3& p, Enums::Direction direction, float d) {
    switch (direction) {
        case Enums::Direction::Up: return {p.x, p.y + d, p.z};
        case Enums::Direction::Right: return {p.x + d, p.y, p.z};
        case Enums::Direction::Left: return {p.x - d, p.y, p.z};
        case Enums::Direction::Down: return {p.x, p.y - d, p.z};
        default: return p;
    }
}

void Helper::SortCards(const std::vector<CardBehaviour*>& cardSort, SceneNode* holder, int nubmerLastCard,
                       Enums::Direction direction, float distance, bool IsUseAnimation) {
    if (!holder) return;
    const Vec3 base = holder->Position();
    Vec3 running = base;
    const int count = static_cast<int>(cardSort.size());
    // Widen before subtracting: a negative nubmerLastCard must not overflow.
    const int64_t rest = static_cast<int64_t>(count) - nubmerLastCard;
    const int stacked = static_cast<int>(std::clamp<int64_t>(rest, 0, count));
    const float gap = std::fabs(distance);
    for (int i = 0; i < stacked; ++i)
        if (cardSort[i]) PlaceCard(cardSort[i], holder, base, IsUseAnimation);
    for (int i = stacked; i < count; ++i) {
        if (cardSort[i]) PlaceCard(cardSort[i], holder, running, IsUseAnimation);
        running = Offset(running, direction, gap);
    }
}

void Helper::SortUnlockedCards(const std::vector<CardBehaviour*>& cardSort, SceneNode* holder,
                               Enums::Direction direction, float distanceUnlocked, float distanceLocked,
                               bool IsUseAnimation) {
    if (!holder) return;
    Vec3 running = holder->Position();
    for (CardBehaviour* card : cardSort) {
        if (!card) continue;
        PlaceCard(card, holder, running, IsUseAnimation);
        running = Offset(running, direction, GapAfter(*card, distanceUnlocked, distanceLocked));
    }
}

float Helper::UnlockedFanLength(const std::vector<CardBehaviour*>& cardSort, float distanceUnlocked,
                                float distanceLocked) {
    float length = 0;
    // Every gap but the one after the last card.
    for (size_t i = 0; i + 1 < cardSort.size(); ++i)
        if (cardSort[i]) length += GapAfter(*cardSort[i], distanceUnlocked, distanceLocked);
    return length;
}

Vec3 Helper::GetPositionInTheHolderCards(const std::vector<CardBehaviour*>& CardsHolder, Enums::Direction direction,
                                         float distanceUnlocked, float distanceLocked) {
    if (CardsHolder.empty() || !CardsHolder.back()) return Vec3::Zero();
    const CardBehaviour* last = CardsHolder.back();
    // The sign is kept here, unlike the sorts.
    const float d = last->IsUnlocked() ? distanceUnlocked : distanceLocked;
    return Offset(last->targetPositionCards, direction, d);
}

Vec3 Helper::GetWorldPosition() {
    if (!Engine::Exists()) return Vec3::Zero();
    Engine& engine = Engine::Get();
    return engine.WorldCamera().ScreenToWorld(engine.Input().PointerScreenPosition());
}

std::vector<CardBehaviour*> Helper::SortRandom(const std::vector<CardBehaviour*>& cards) {
    // Without an engine (a tool, a test of the helper alone) a fresh source of its own.
    Random own;
    Random& random = Engine::Exists() ? Engine::Get().Rng() : own;
    std::vector<CardBehaviour*> result;
    result.reserve(cards.size());
    std::vector<CardBehaviour*> rest = cards;
    while (!rest.empty()) {
        const int i = random.Range(0, static_cast<int>(rest.size()));
        CardBehaviour* picked = rest[static_cast<size_t>(i)];
        // By identity: a card listed twice leaves through its first entry.
        rest.erase(std::find(rest.begin(), rest.end(), picked));
        result.push_back(picked);
    }
    return result;
}

void Helper::UpdateScore(int param) {
    // In 64 bits, so a huge change clamps instead of wrapping.
    const int64_t sum = static_cast<int64_t>(Contains::Score) + param;
    Contains::Score = static_cast<int>(std::clamp<int64_t>(sum, kScoreMin, kScoreMax));
}
