#include "ui/table_focus.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "cards/card_behaviour.h"
#include "platform/scene_node.h"
#include "play/game_manager.h"
#include "table/helper_cards_manager.h"
#include "table/hiden_cards_manager.h"
#include "table/playing_cards_manager.h"
#include "table/result_cards_manager.h"
#include "ui/dialog_system.h"
#include "ui/hud_system.h"
#include "ui/touch_event_system.h"

namespace {

using Place = TableFocus::Place;
using Kind = TableFocus::PlaceKind;

// A step to a neighbouring place weighs its sideways offset this much more than its offset
// along the arrow, so the arrow keeps to a row or a column of the layout.
constexpr float kSidewaysWeight = 3.0f;
// Places closer than this along the arrow are not in its direction.
constexpr float kSameLine = 0.01f;
// A held card hovers this far above and beside the place where it would land.
const Vec3 kHoverOffset{0.12f, 0.12f, 0};

Enums::CardPlayingEnums TableauPile(int k) { return static_cast<Enums::CardPlayingEnums>(k); }
Enums::ResultManager FoundationPile(int k) { return static_cast<Enums::ResultManager>(k); }

// A tableau pile's face-up cards, from the one lying deepest to its playable card.
std::vector<CardBehaviour*> FaceUpCards(int pile) {
    std::vector<CardBehaviour*> up;
    const PlayingCardsManager* tableau = PlayingCardsManager::Instance();
    const std::vector<CardBehaviour*>* cards = tableau ? tableau->Pile(TableauPile(pile)) : nullptr;
    if (!cards) return up;
    for (CardBehaviour* card : *cards)
        if (card && card->IsUnlocked()) up.push_back(card);
    return up;
}

bool WasteHasACard() {
    const HidenCardsManager* stock = HidenCardsManager::Instance();
    return stock && !stock->cardUsingUnlock.empty();
}

SceneNode* AnchorOf(const Place& place) {
    switch (place.kind) {
        case Kind::Stock:
            if (HidenCardsManager* stock = HidenCardsManager::Instance()) return stock->TransformCardsHidden.Get();
            return nullptr;
        case Kind::Waste:
            if (HidenCardsManager* stock = HidenCardsManager::Instance()) return stock->TransformCardsShower.Get();
            return nullptr;
        case Kind::Foundation:
            if (ResultCardsManager* foundations = ResultCardsManager::Instance())
                return foundations->GetHolderCards(FoundationPile(place.index));
            return nullptr;
        case Kind::Tableau:
            if (PlayingCardsManager* tableau = PlayingCardsManager::Instance())
                return tableau->GetParrentOfCards(TableauPile(place.index));
            return nullptr;
    }
    return nullptr;
}

Vec3 AnchorPosition(const Place& place) { return TableFocus::AnchorPosition(place); }

// The places the arrows visit: while a card is held only those it could be laid on.
std::vector<Place> Places(bool holding) {
    std::vector<Place> places;
    if (!holding) {
        places.push_back({Kind::Stock, 0});
        if (WasteHasACard()) places.push_back({Kind::Waste, 0});
    }
    for (int k = 0; k < 4; ++k) places.push_back({Kind::Foundation, k});
    for (int k = 0; k < 7; ++k) places.push_back({Kind::Tableau, k});
    return places;
}

// The nearest place in the arrow's direction, judged by the piles' anchors, so that a pile's
// length never changes where the arrows lead. Up and down keep within 45 degrees of the
// vertical: a side column of the landscape layouts is reached from its own row.
std::optional<Place> Neighbour(const Place& from, Enums::Direction direction, bool holding) {
    const Vec3 a = AnchorPosition(from);
    std::optional<Place> best;
    float bestScore = 0;
    for (const Place& place : Places(holding)) {
        if (place == from) continue;
        const Vec3 b = AnchorPosition(place);
        const float dx = b.x - a.x, dy = b.y - a.y;
        float along = 0, sideways = 0;
        switch (direction) {
            case Enums::Direction::Left: along = -dx; sideways = std::fabs(dy); break;
            case Enums::Direction::Right: along = dx; sideways = std::fabs(dy); break;
            case Enums::Direction::Up: along = dy; sideways = std::fabs(dx); break;
            case Enums::Direction::Down: along = -dy; sideways = std::fabs(dx); break;
            case Enums::Direction::None: return std::nullopt;
        }
        if (along <= kSameLine) continue;
        const bool vertical = direction == Enums::Direction::Up || direction == Enums::Direction::Down;
        if (vertical && sideways > along) continue;
        const float score = along + kSidewaysWeight * sideways;
        if (!best || score < bestScore) {
            best = place;
            bestScore = score;
        }
    }
    return best;
}

// Where a held card would come to rest on a place.
Vec3 LandingSlot(const Place& place) {
    if (place.kind == Kind::Tableau)
        if (PlayingCardsManager* tableau = PlayingCardsManager::Instance())
            return tableau->GetLastPositionInHolder(TableauPile(place.index));
    if (place.kind == Kind::Foundation)
        if (ResultCardsManager* foundations = ResultCardsManager::Instance())
            return foundations->GetLastPositionInHolder(FoundationPile(place.index));
    return AnchorPosition(place);
}

bool Accepts(const CardBehaviour& card, const Place& place, const Place& from) {
    if (place == from) return false;
    if (place.kind == Kind::Tableau) return card.CanPlaceOnTableau(TableauPile(place.index));
    if (place.kind == Kind::Foundation) return card.CanPlaceOnFoundation(FoundationPile(place.index));
    return false;
}

SceneNode* MovingCardsNode() {
    HelperCardsManager* helper = HelperCardsManager::Instance();
    return helper ? helper->holderDefault.Get() : nullptr;
}

}  // namespace

TableFocus::TableFocus() { ReceiveFrameCalls(); }

Vec3 TableFocus::AnchorPosition(Place place) {
    const SceneNode* anchor = AnchorOf(place);
    return anchor ? anchor->Position() : Vec3::Zero();
}

bool TableFocus::Playable() const {
    const GameManager* game = GameManager::Instance();
    if (!game || !game->IsGameReady()) return false;
    const DialogSystem* dialogs = DialogSystem::Instance();
    if (dialogs && dialogs->IsHaveDialogUsing()) return false;
    const HudSystem* hud = HudSystem::Instance();
    return !(hud && hud->IsMenuSettingsOpen());
}

bool TableFocus::IsShown() const { return shown_ && Playable(); }

CardBehaviour* TableFocus::FocusedCard() const {
    switch (place_.kind) {
        case Kind::Stock: return nullptr;
        case Kind::Waste: {
            const HidenCardsManager* stock = HidenCardsManager::Instance();
            return stock && !stock->cardUsingUnlock.empty() ? stock->cardUsingUnlock.back() : nullptr;
        }
        case Kind::Foundation: {
            const ResultCardsManager* foundations = ResultCardsManager::Instance();
            return foundations ? foundations->GetLastCard(FoundationPile(place_.index)) : nullptr;
        }
        case Kind::Tableau: {
            const std::vector<CardBehaviour*> up = FaceUpCards(place_.index);
            const int n = static_cast<int>(up.size());
            return depth_ < n ? up[static_cast<size_t>(n - 1 - depth_)] : nullptr;
        }
    }
    return nullptr;
}

Vec3 TableFocus::RingPosition() const {
    if (IsHolding()) return LandingSlot(place_);
    if (const CardBehaviour* card = FocusedCard())
        if (const SceneNode* node = card->Node()) return node->Position();
    return AnchorPosition(place_);
}

bool TableFocus::TargetAccepts() const {
    const CardBehaviour* card = held_.Get();
    return card && Accepts(*card, place_, heldFrom_);
}

void TableFocus::FocusOn(Place place, int depth) {
    place_ = place;
    depth_ = depth;
    Correct();
}

void TableFocus::Correct() {
    if (IsHolding()) {
        // A held card is only ever aimed at a pile it could lie on.
        if (place_.kind == Kind::Stock || place_.kind == Kind::Waste) place_ = {Kind::Tableau, 0};
        depth_ = 0;
        return;
    }
    place_.index = std::clamp(place_.index, 0, place_.kind == Kind::Tableau ? 6 : 3);
    if (place_.kind == Kind::Stock || place_.kind == Kind::Waste) place_.index = 0;
    if (place_.kind == Kind::Waste && !WasteHasACard()) place_ = {Kind::Stock, 0};
    const int faceUp = place_.kind == Kind::Tableau ? static_cast<int>(FaceUpCards(place_.index).size()) : 1;
    depth_ = std::clamp(depth_, 0, std::max(0, faceUp - 1));
}

void TableFocus::DropHeldIfVoid() {
    CardBehaviour* card = held_.Get();
    if (!card) {
        held_ = nullptr;
        return;
    }
    const SceneNode* node = card->Node();
    // A re-layout took the card back to its pile, or a dialog or the end of the game came:
    // the card goes home.
    if (!card->IsPickedUp() || !node || node->Parent() != MovingCardsNode() || !Playable()) PutBack();
}

bool TableFocus::Move(Enums::Direction direction) {
    DropHeldIfVoid();
    if (!Playable()) return false;
    Correct();
    if (!shown_) {
        // The first arrow shows where the focus is.
        shown_ = true;
        return true;
    }
    if (!IsHolding() && place_.kind == Kind::Tableau) {
        const int faceUp = static_cast<int>(FaceUpCards(place_.index).size());
        if (direction == Enums::Direction::Up && depth_ + 1 < faceUp) {
            ++depth_;
            return true;
        }
        if (direction == Enums::Direction::Down && depth_ > 0) {
            --depth_;
            return true;
        }
    }
    if (std::optional<Place> next = Neighbour(place_, direction, IsHolding())) {
        place_ = *next;
        depth_ = 0;
        if (IsHolding()) ShowHeldAtTarget();
    }
    return true;
}

bool TableFocus::ReadyForKey() {
    DropHeldIfVoid();
    if (!Playable()) return false;
    shown_ = true;
    return true;
}

bool TableFocus::Activate() {
    if (!ReadyForKey()) return false;
    if (IsHolding()) {
        LayDown();
        return true;
    }
    Correct();
    if (place_.kind == Kind::Stock) {
        if (TouchEventSystem* touch = TouchEventSystem::Instance()) touch->TouchShowHintCards();
    } else if (CardBehaviour* card = FocusedCard()) {
        card->HandleClick();
    }
    Correct();
    return true;
}

bool TableFocus::PickUpOrLayDown() {
    if (!ReadyForKey()) return false;
    if (IsHolding()) {
        LayDown();
        return true;
    }
    Correct();
    CardBehaviour* card = FocusedCard();
    if (!card) return true;
    card->HandleBeginDrag();
    if (!card->IsPickedUp()) {
        // The click that follows every drag's end clears the drag the card refused.
        card->HandleClick();
        Correct();
        return true;
    }
    held_ = card;
    heldFrom_ = place_;
    heldDepth_ = depth_;
    // Aimed first where a tap would send it: a foundation, else a tableau pile, else home.
    std::optional<Place> target;
    for (const Place& place : Places(true)) {
        if (Accepts(*card, place, heldFrom_)) {
            target = place;
            break;
        }
    }
    place_ = target ? *target : (heldFrom_.kind == Kind::Tableau || heldFrom_.kind == Kind::Foundation
                                     ? heldFrom_
                                     : Place{Kind::Tableau, 0});
    depth_ = 0;
    ShowHeldAtTarget();
    return true;
}

bool TableFocus::PutBack() {
    CardBehaviour* card = held_.Get();
    held_ = nullptr;
    if (!card) return false;
    // Unless something else already ended the drag (then its own click follows).
    if (card->IsPickedUp()) {
        card->CancelDrag();
        card->HandleClick();  // the click after the drag's end
    }
    place_ = heldFrom_;
    depth_ = heldDepth_;
    Correct();
    return true;
}

void TableFocus::ShowHeldAtTarget() {
    CardBehaviour* card = held_.Get();
    SceneNode* node = card ? card->Node() : nullptr;
    if (node) node->SetPosition(LandingSlot(place_) + kHoverOffset);
}

void TableFocus::LayDown() {
    CardBehaviour* card = held_.Get();
    SceneNode* node = card ? card->Node() : nullptr;
    if (!card || !node) {
        held_ = nullptr;
        return;
    }
    if (place_ == heldFrom_) {
        PutBack();
        return;
    }
    held_ = nullptr;
    // Released on the place's slot: the drag's own drop decides, as for the pointer.
    node->SetPosition(LandingSlot(place_));
    card->HandleEndDrag();
    card->HandleClick();  // the click after the drag's end
    Correct();
}

void TableFocus::LateUpdate() {
    DropHeldIfVoid();
    if (!IsHolding()) Correct();
}
