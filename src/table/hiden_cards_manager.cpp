// HidenCardsManager: the stock and the waste, the player's tap on the stock (a turn of
// one or three cards, or the recycle of the waste), their layout and the waste's hint.

#include "core/rules.h"
#include "table/hiden_cards_manager.h"

#include <algorithm>

#include "cards/card_behaviour.h"
#include "core/contains.h"
#include "play/game_counters.h"
#include "play/game_manager.h"
#include "play/game_play.h"
#include "play/hint_cards_manager.h"
#include "play/undo_system.h"
#include "platform/engine.h"
#include "platform/preference_store.h"
#include "platform/scene_node.h"
#include "table/helper.h"
#include "table/playing_cards_manager.h"
#include "table/result_cards_manager.h"
#include "ui/mutil_resolution.h"

namespace {

// Taps on the stock are ignored for this long after a recycle.
constexpr float kRecycleLockSeconds = 1.0f;

// Easy turns one card and looks at every waste card; Hard works in threes.
int StepOfMode() {
    // Without a GameManager the step is 3, the same as in Hard.
    const GameManager* game = GameManager::Instance();
    return game && game->ModeGame == Enums::ModeGame::Easy ? 1 : 3;
}

// The waste's next candidate below the count a: the card under it in Easy; in Hard the
// top card of the three that a later pass would turn last. Stops at 0 or -1.
int NextCandidateCount(int a, int step) {
    // The remainder is the incomplete group on top. With eight cards and a step of 3 the walk goes
    // 8, 6, 3, 0: first it drops the two odd cards, then whole threes. With a step of 1 the
    // remainder is 0, so it goes down card by card.
    const int r = a % step;
    return std::max(a - (r > 0 ? r : step), -1);
}

// A null card or one without data counts as 0, so callers compare the value without a check of
// their own.
int ValueOf(const CardBehaviour* card) {
    const CardDataProperties* data = card ? card->GetDataCard() : nullptr;
    return data ? data->GetCardValue() : 0;
}

// Stores the target position, the face and the score as they are at the call, so it must run
// before the card is flipped or laid out anew. The card must not be null. IsSameState false starts
// a new undo group, true joins the current one.
void Record(CardBehaviour* card, bool IsOnShowerCard, bool IsSameState) {
    UndoSystem* undo = UndoSystem::Instance();
    if (!undo) return;
    undo->RecordState(card, card->targetPositionCards, true, Enums::CardPlayingEnums::None,
                      Enums::ResultManager::None, card->IsUnlocked(), IsOnShowerCard, Contains::Score, IsSameState);
}

// Takes out every entry of the card, not just the first; a list without it stays as it is.
void RemoveAll(std::vector<CardBehaviour*>& list, CardBehaviour* card) {
    list.erase(std::remove(list.begin(), list.end(), card), list.end());
}

}  // namespace

// Not a flag despite the name: this is the hashed id of the animator parameter that the two hint
// animation methods switch.
HidenCardsManager::HidenCardsManager() : IsActiveAnimation(AnimationController::StringToHash("IsActiveAnimation")) {}

void HidenCardsManager::Awake() {
    Singleton<HidenCardsManager>::Awake();
    transform = Node();
}

// The back of each list is the top of its pile. An empty stock takes the recycle branch, otherwise
// cards are turned; in both, each card is recorded before its own flip, so undo gets the old face.
void HidenCardsManager::DoShowingLockedCards() {
    if (IsWaitingAnimation) return;
    GameCounters::CountMove();
    if (GamePlay* play = GamePlay::Instance()) play->DisableHintGame();

    if (cardsUsingLock.empty()) {
        if (cardUsingUnlock.empty()) return;
        // Holds off further taps until the Invoke below clears it. An ordinary turn does not set
        // it, so quick taps can turn cards one after another.
        IsWaitingAnimation = true;
        // Top first, so the card turned first comes up first on the next pass.
        const std::vector<CardBehaviour*> waste = cardUsingUnlock;
        // A flag instead of an index, because null entries are skipped and the first card actually
        // recorded has to open the undo group.
        bool first = true;
        // A waste of 1, 2, 3 with 3 on top becomes a stock of 3, 2, 1 with 1 on top, ready to be
        // turned first again.
        for (auto it = waste.rbegin(); it != waste.rend(); ++it) {
            CardBehaviour* card = *it;
            if (!card) continue;
            Record(card, true, !first);
            first = false;
            card->UnlockCard(false);
            cardsUsingLock.push_back(card);
        }
        cardUsingUnlock.clear();
        RefreshCards();
        Invoke("InvokeCompletedAnimation", kRecycleLockSeconds, [this] { InvokeCompletedAnimation(); });
        return;
    }

    const int count = static_cast<int>(cardsUsingLock.size());
    // Index of the lowest card to turn. Five cards in Hard give 2, so indices 2 to 4 are turned
    // and index 2 ends on top of the waste; with two cards left it is 0 and both are turned.
    const int b = std::max(count - StepOfMode(), 0);
    const std::vector<CardBehaviour*> turned(cardsUsingLock.begin() + b, cardsUsingLock.end());
    // One undo state holds the whole turn, recorded from the lowest card up.
    for (size_t i = 0; i < turned.size(); ++i)
        if (turned[i]) Record(turned[i], false, i != 0);
    // The stock's top card goes first, so a turn of three lands in reverse order.
    for (auto it = turned.rbegin(); it != turned.rend(); ++it) {
        // A null entry is not carried over, and the erase below drops it from the stock too.
        if (!*it) continue;
        (*it)->UnlockCard(true);
        cardUsingUnlock.push_back(*it);
    }
    // Until here the turned cards are in both lists. The erase must come before RefreshCards,
    // which would otherwise lay them out in both piles.
    cardsUsingLock.erase(cardsUsingLock.begin() + b, cardsUsingLock.end());
    RefreshCards();
    if (cardsUsingLock.empty())
        if (GamePlay* play = GamePlay::Instance()) play->CheckIsConditionLose();
}

void HidenCardsManager::InvokeCompletedAnimation() { IsWaitingAnimation = false; }

void HidenCardsManager::RefreshCards() {
    const MutilResolution* resolution = MutilResolution::Instance();
    const bool portrait = resolution && resolution->IsPortrait;
    // Read at each refresh, so a changed setting shows at the next layout; an unset one counts as
    // left-handed.
    const bool rightHanded = GetEngine().Preferences().GetInt("RightHanded", 0) == 1;
    // The fans open away from the playing hand.
    Enums::Direction direction;
    if (portrait)
        direction = rightHanded ? Enums::Direction::Right : Enums::Direction::Left;
    else
        direction = rightHanded ? Enums::Direction::Left : Enums::Direction::Right;
    RefreshCards(direction);
}

// Recomputes both piles from their lists and animates the cards there. A pile whose anchor is
// unset stays where it is, since SortCards returns at once without a holder.
void HidenCardsManager::RefreshCards(Enums::Direction direction) {
    Helper::SortCards(cardsUsingLock, TransformCardsHidden.Get(), Rules::FannedCards, direction,
                      Contains::DistanceSortReview, true);
    Helper::SortCards(cardUsingUnlock, TransformCardsShower.Get(), Rules::FannedCards, direction,
                      Contains::DistanceSortHintCards, true);
}

// Swaps the anchors only. The cards stay under the old ones until RefreshCards runs.
void HidenCardsManager::UseAnchors(const TransformContents& set) {
    TransformCardsHidden = set.TransformCardsHidden;
    TransformCardsShower = set.TransformCardsShower;
}

void HidenCardsManager::UpdatePortraitOnLeft() { UseAnchors(PortraitTransformOnLeft); }
void HidenCardsManager::UpdatePortraitOnRight() { UseAnchors(PortraitTransformOnRight); }
void HidenCardsManager::UpdateLandscapeOnLeft() { UseAnchors(LandscapeTransformOnLeft); }
void HidenCardsManager::UpdateLandscapeOnRight() { UseAnchors(LandscapeTransformOnRight); }

// Appends to what the stock already holds, so the last card of the list becomes its top card.
void HidenCardsManager::UpdateCards(const std::vector<CardBehaviour*>& cards) {
    for (CardBehaviour* card : cards)
        if (card) cardsUsingLock.push_back(card);
    RefreshCards();
}

// Takes the top card off the stock rather than just reading it. Nothing is recorded for undo or
// laid out again here.
CardBehaviour* HidenCardsManager::GetLastCardHolder() {
    if (cardsUsingLock.empty()) return nullptr;
    CardBehaviour* card = cardsUsingLock.back();
    cardsUsingLock.pop_back();
    return card;
}

CardBehaviour* HidenCardsManager::GetLastCardShower() {
    if (cardUsingUnlock.empty()) return nullptr;
    CardBehaviour* card = cardUsingUnlock.back();
    cardUsingUnlock.pop_back();
    return card;
}

// Sets the board state of the stock's cards only; neither list is emptied.
void HidenCardsManager::Reset() {
    for (CardBehaviour* card : cardsUsingLock)
        if (card) card->UpdateStateCard(Enums::CardBoard::CardHint);
}

void HidenCardsManager::AddTheNewCardsToHidenCards(CardBehaviour* card, bool IsCardOnShower) {
    if (!card) return;
    // Cleared from both lists first, so the card ends up in one pile and only once. Its face is
    // not changed here.
    RemoveAll(cardUsingUnlock, card);
    RemoveAll(cardsUsingLock, card);
    (IsCardOnShower ? cardUsingUnlock : cardsUsingLock).push_back(card);
    RefreshCards();
}

// Touches the waste list only, and the remaining cards do not close up until the next
// RefreshCards.
void HidenCardsManager::OutOfHolder(CardBehaviour* card) {
    auto it = std::find(cardUsingUnlock.begin(), cardUsingUnlock.end(), card);
    if (it != cardUsingUnlock.end()) cardUsingUnlock.erase(it);
}

bool HidenCardsManager::IsThatLastCardsShowing(CardBehaviour* card) const {
    return !cardUsingUnlock.empty() && cardUsingUnlock.back() == card;
}

bool HidenCardsManager::IsLastedCard(CardBehaviour* card) const { return IsThatLastCardsShowing(card); }

bool HidenCardsManager::IsHaveCardsOnShower(CardBehaviour* card) const {
    return std::find(cardUsingUnlock.begin(), cardUsingUnlock.end(), card) != cardUsingUnlock.end();
}

bool HidenCardsManager::IsExistAnyCards() const { return !cardsUsingLock.empty() || !cardUsingUnlock.empty(); }

bool HidenCardsManager::IsHaveLockedCards() const { return !cardsUsingLock.empty(); }

// Returns the card and its target, a lone ace, or an empty list when there is no hint.
std::vector<CardBehaviour*> HidenCardsManager::GetHintCards() {
    const int step = StepOfMode();
    const ResultCardsManager* foundations = ResultCardsManager::Instance();
    PlayingCardsManager* tableau = PlayingCardsManager::Instance();
    CardBehaviour* candidate = nullptr;
    CardBehaviour* target = nullptr;
    // In Hard only the top card and the cards a later pass of threes would bring on top.
    for (int a = static_cast<int>(cardUsingUnlock.size()); a > 0;) {
        candidate = cardUsingUnlock[a - 1];
        if (foundations && (target = foundations->GetCardResult(Enums::ResultManager::None, candidate))) break;
        // An ace without a foundation target ends the search before the tableau is asked, and is
        // returned alone.
        if (ValueOf(candidate) == Rules::Ace) break;
        if (tableau && (target = tableau->GetCardResult(Enums::CardPlayingEnums::None, candidate, nullptr))) break;
        a = NextCandidateCount(a, step);
    }
    if (target) return {candidate, target};
    // A walk that ran out cannot leave an ace in candidate, as an ace breaks the loop.
    if (candidate && ValueOf(candidate) == Rules::Ace) return {candidate};
    return {};
}

bool HidenCardsManager::IsHaveKingForEmptySpace() const {
    const PlayingCardsManager* tableau = PlayingCardsManager::Instance();
    if (!tableau || !tableau->IsHaveEmptyPile()) return false;
    const int step = StepOfMode();
    // With seven waste cards in Hard this looks at indices 6, 5 and 2; a king at any other index
    // does not count.
    for (int a = static_cast<int>(cardUsingUnlock.size()); a > 0; a = NextCandidateCount(a, step))
        if (ValueOf(cardUsingUnlock[a - 1]) == Rules::King) return true;
    return false;
}

void HidenCardsManager::EnableHintAnimation() {
    for (const Ref<AnimationController>& controller : AnimationHint)
        if (AnimationController* c = controller.Get()) c->SetBool(IsActiveAnimation, true);
}

// Also tells the hint manager to stop, a step that EnableHintAnimation has no counterpart for.
void HidenCardsManager::DisableHintAnimation() {
    for (const Ref<AnimationController>& controller : AnimationHint)
        if (AnimationController* c = controller.Get()) c->SetBool(IsActiveAnimation, false);
    if (HintCardsManager* hint = HintCardsManager::Instance()) hint->DisableHint();
}
