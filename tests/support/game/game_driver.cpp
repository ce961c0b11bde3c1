/*
 * Plays the game by turning gestures into pointer events and buttons into calls on the touch
 * system. Time passes through Frames, so the per-frame callback sees every frame the driver runs.
 * The pointer position is shared: a press or a move sets it, and Release lifts wherever it was
 * left. FollowHint builds on these to carry out one hinted action, and PlayByHints repeats it
 * until the game ends, gets stuck or the action limit is reached.
 */
#include "support/game/game_driver.h"

#include <algorithm>

#include "cards/card_behaviour.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/scene_node.h"
#include "play/game_manager.h"
#include "play/game_play.h"
#include "table/hiden_cards_manager.h"
#include "table/playing_cards_manager.h"
#include "table/result_cards_manager.h"
#include "ui/touch_event_system.h"

// Frames are run singly rather than in one batch, so that the callback gets its turn after each.
void GameDriver::Frames(int n) {
    for (int i = 0; i < n; ++i) {
        backend_.RunFrames(1, frame_);
        if (afterEachFrame) afterEachFrame();
    }
}

bool GameDriver::RunUntil(bool (*done)(), float maxSeconds) {
    const int limit = static_cast<int>(maxSeconds / frame_);
    // The limit is counted in frames, not wall-clock time: 5 seconds at 1/60 is about 300 frames.
    // The condition is tested before each frame, so one that already holds costs none.
    for (int i = 0; i < limit && !done(); ++i) Frames(1);
    return done();
}

Vec3 GameDriver::ToScreen(const Vec3& world) const { return engine_.WorldCamera().WorldToScreen(world); }

Vec3 GameDriver::GrabPoint(const CardBehaviour* card) const {
    // The top strip of a card stays visible under the next card of a fanned pile.
    return card->Node()->Position() + Vec3(0, 0.85f, 0);
}

void GameDriver::PressAt(const Vec3& world) {
    pointer_ = ToScreen(world);
    engine_.Input().PointerDown(pointer_);
}

void GameDriver::MoveTo(const Vec3& world) {
    pointer_ = ToScreen(world);
    engine_.Input().PointerMove(pointer_);
}

void GameDriver::Release() { engine_.Input().PointerUp(pointer_); }

// With framesBetween at 0 the press and the release reach the input with no frame between them.
void GameDriver::Tap(const Vec3& world, int framesBetween) {
    PressAt(world);
    Frames(framesBetween);
    Release();
    Frames(1);
}

void GameDriver::Drag(const Vec3& fromWorld, const Vec3& toWorld, int steps) {
    PressAt(fromWorld);
    Frames(1);
    const Vec3 from = ToScreen(fromWorld), to = ToScreen(toWorld);
    const Vec3 delta = to - from;
    const float length = delta.Magnitude();
    // A drag to its own starting point has no direction, and this check keeps the division below
    // from dividing by zero.
    if (length > 0) {
        // The first move goes 2 pixels past the threshold but not beyond the target. With a
        // threshold of 10 and a path of 200 pixels it stops at 12, which is 0.06 of the way; on a
        // path of 5 pixels it stops at 5.
        const float start = std::min(engine_.Input().dragThresholdPixels + 2.0f, length);
        pointer_ = from + delta * (start / length);
        engine_.Input().PointerMove(pointer_);
        Frames(1);
    }
    // Six steps put the pointer at 1/6, 2/6 and so on up to exactly the target. The cast matters,
    // as integer division would keep it at the start until the last step.
    for (int i = 1; i <= steps; ++i) {
        pointer_ = Vec3::Lerp(from, to, static_cast<float>(i) / steps);
        engine_.Input().PointerMove(pointer_);
        Frames(1);
    }
    Release();
    Frames(1);
}

// The pointer holds the card above its node's position, so the target is raised by the same
// offset. To bring the node to y = 2 the pointer is released at 2.85.
void GameDriver::DragCard(const CardBehaviour* card, const Vec3& toWorld, int steps) {
    const Vec3 grab = GrabPoint(card);
    Drag(grab, toWorld + (grab - card->Node()->Position()), steps);
}

void GameDriver::PressStock() {
    if (auto* t = TouchEventSystem::Instance()) t->TouchShowHintCards();
}
void GameDriver::PressUndo() {
    if (auto* t = TouchEventSystem::Instance()) t->TouchUndo();
}
void GameDriver::PressHint() {
    if (auto* t = TouchEventSystem::Instance()) t->TouchHintGame();
}
void GameDriver::ChooseMode(bool hard) {
    if (auto* t = TouchEventSystem::Instance()) hard ? t->TouchGameHard() : t->TouchGameEasy();
}

// False when either wait runs out: 5 seconds for the mode choice, then 10 for play to be ready
// with no tween active.
bool GameDriver::StartPlaying(bool hard) {
    if (!RunUntil([] { return IsWaitingForMode(); }, 5)) return false;
    ChooseMode(hard);
    return RunUntil([] { return IsPlaying() && NothingFlies(); }, 10);
}

bool GameDriver::IsPlaying() { return GameManager::Instance() && GameManager::Instance()->IsGameReady(); }
bool GameDriver::IsOver() { return GameManager::Instance() && GameManager::Instance()->IsGameEnd(); }
bool GameDriver::IsWaitingForMode() {
    return GameManager::Instance() && GameManager::Instance()->stateGame == Enums::StateGame::Waiting &&
           GameManager::Instance()->ModeGame == Enums::ModeGame::None;
}
// Counts every active tween of the engine, not just those of cards.
bool GameDriver::NothingFlies() { return Engine::Get().Tweens().ActiveCount() == 0; }

std::vector<CardBehaviour*> GameDriver::AllCards() {
    return GamePlay::Instance() ? GamePlay::Instance()->cardGet : std::vector<CardBehaviour*>{};
}

bool GameDriver::PlayByHints(int maxActions) {
    for (int action = 0; action < maxActions; ++action) {
        const HintStep step = FollowHint();
        if (step == HintStep::Ended) return true;
        if (step == HintStep::Stuck) return false;
    }
    // Using up maxActions is not a failure in itself; the last action may have ended the game.
    return IsOver();
}

GameDriver::HintStep GameDriver::FollowHint() {
    // The result is not used: if the table is still busy after 10 seconds, the action is tried
    // anyway.
    RunUntil([] { return IsOver() || (IsPlaying() && NothingFlies()); }, 10);
    if (IsOver()) return HintStep::Ended;
    GamePlay* play = GamePlay::Instance();
    HidenCardsManager* stock = HidenCardsManager::Instance();
    if (!play || !stock) return HintStep::Stuck;
    // Let the game dismiss the previous hint, then ask for a fresh one.
    play->DisableHintGame();
    PressHint();
    Frames(1);
    // A copy, so that dismissing the hint or running frames cannot change the list while it is
    // being followed.
    std::vector<CardBehaviour*> hint = play->hintCards;
    // A playable waste card under the top one: the game points at the stock instead.
    const auto& waste = stock->cardUsingUnlock;
    // Emptying the list sends the code to the last branch, where a king move or the stock is
    // tried.
    if (!hint.empty() && std::find(waste.begin(), waste.end(), hint[0]) != waste.end() &&
        !stock->IsThatLastCardsShowing(hint[0]))
        hint.clear();
    HintStep step = HintStep::Moved;
    if (hint.size() >= 2 && hint[0]->IsUnlocked()) {
        // Lay the card where the destination's next card would go.
        CardBehaviour* target = hint[1];
        // On a foundation the next card lies right on the target; in a tableau pile it lies 0.7
        // lower. A tableau target at y = 1.0 gives a slot at 0.3.
        Vec3 slot = target->targetPositionCards;
        if (PlayingCardsManager::Instance()->ReturnEnumHolder(target) != Enums::CardPlayingEnums::None)
            slot.y -= 0.7f;
        DragCard(hint[0], slot);
    } else if (hint.size() == 1) {
        TapCard(hint[0]);
    } else {
        play->DisableHintGame();
        if (MoveKingToEmptyPile()) return Settled(step);
        if (stock->cardsUsingLock.empty() && stock->cardUsingUnlock.empty()) {
            // Nothing the hint knows: the lose check decides.
            Frames(2);
            return IsOver() ? HintStep::Ended : HintStep::Stuck;
        }
        PressStock();
        Frames(1);
        step = HintStep::TurnedStock;
    }
    return Settled(step);
}

// Gives the game two frames to notice an ending, which then takes precedence over the step that
// was made.
GameDriver::HintStep GameDriver::Settled(HintStep step) {
    Frames(2);
    return IsOver() ? HintStep::Ended : step;
}

bool GameDriver::MoveKingToEmptyPile() {
    PlayingCardsManager* tableau = PlayingCardsManager::Instance();
    HidenCardsManager* stock = HidenCardsManager::Instance();
    if (!tableau || !stock) return false;
    Enums::CardPlayingEnums empty = Enums::CardPlayingEnums::None;
    for (Enums::CardPlayingEnums holder : kTableauPiles)
        if (tableau->Pile(holder)->empty()) {
            empty = holder;
            break;
        }
    if (empty == Enums::CardPlayingEnums::None) return false;
    auto isKing = [](const CardBehaviour* card) {
        return card && card->IsUnlocked() && card->GetDataCard() && card->GetDataCard()->GetCardValue() == 13;
    };
    CardBehaviour* king = nullptr;
    // Only the waste's top card is considered, and it is preferred to a king in the tableau.
    if (!stock->cardUsingUnlock.empty() && isKing(stock->cardUsingUnlock.back())) king = stock->cardUsingUnlock.back();
    for (Enums::CardPlayingEnums holder : kTableauPiles) {
        if (king) break;
        const std::vector<CardBehaviour*>& pile = *tableau->Pile(holder);
        // Starts at 1 because a king at the bottom already heads its pile. Moving it to another
        // empty pile would gain nothing and could repeat without end.
        for (size_t j = 1; j < pile.size() && !king; ++j)
            if (isKing(pile[j])) king = pile[j];
    }
    if (!king) return false;
    // True means that the drag was made; whether the game accepted it is not checked here.
    DragCard(king, tableau->GetLastPositionInHolder(empty));
    return true;
}
