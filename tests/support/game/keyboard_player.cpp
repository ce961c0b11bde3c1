/*
 * Plays the game through key presses and reads the table afterwards to see whether they worked.
 * PlayOne asks for a hint and chooses between a card move, a tap, a king move and the stock.
 * PlaceOf translates a card into a focus place, Steer walks the ring there, and MoveCard joins the
 * two into picking up and laying down. Both callbacks, press and settle, must be set before play
 * starts, because calling an empty std::function throws.
 */
#include "support/game/keyboard_player.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "cards/card_behaviour.h"
#include "core/rules.h"
#include "play/game_manager.h"
#include "play/game_play.h"
#include "table/hiden_cards_manager.h"
#include "table/playing_cards_manager.h"
#include "table/result_cards_manager.h"

using Place = TableFocus::Place;
using Kind = TableFocus::PlaceKind;

namespace {
// Bounds the loop in Steer, which could otherwise go on forever if the ring moved back and forth
// without arriving.
constexpr int kMaxSteerPresses = 40;

bool IsKing(const CardBehaviour* card) {
    return card && card->IsUnlocked() && card->GetDataCard() && card->GetDataCard()->GetCardValue() == Rules::King;
}
}  // namespace

void KeyboardPlayer::Press(Key key) {
    ++presses;
    press(key);
}

bool KeyboardPlayer::IsOver() {
    const GameManager* game = GameManager::Instance();
    return game && game->IsGameEnd();
}

// Asks the waste, then the tableau, then the foundations. When none of them holds the card it
// returns false, with place untouched and depth at 0.
bool KeyboardPlayer::PlaceOf(const CardBehaviour* card, Place& place, int& depth) {
    depth = 0;
    const HidenCardsManager* stock = HidenCardsManager::Instance();
    if (stock && stock->IsHaveCardsOnShower(const_cast<CardBehaviour*>(card))) {
        place = {Kind::Waste, 0};
        return true;
    }
    const PlayingCardsManager* tableau = PlayingCardsManager::Instance();
    const Enums::CardPlayingEnums pile = tableau ? tableau->ReturnEnumHolder(const_cast<CardBehaviour*>(card))
                                                 : Enums::CardPlayingEnums::None;
    if (pile != Enums::CardPlayingEnums::None) {
        place = {Kind::Tableau, static_cast<int>(pile)};
        const std::vector<CardBehaviour*>& cards = *tableau->Pile(pile);
        const auto at = std::find(cards.begin(), cards.end(), card);
        // Depth counts from the top card, which is 0. In a pile of five, the card at index 3 has
        // depth 5 - 3 - 1 = 1.
        depth = static_cast<int>(cards.end() - at) - 1;
        return true;
    }
    const ResultCardsManager* foundations = ResultCardsManager::Instance();
    const Enums::ResultManager foundation = foundations ? foundations->ReturnEnumHolder(const_cast<CardBehaviour*>(card))
                                                        : Enums::ResultManager::None;
    if (foundation == Enums::ResultManager::None) return false;
    place = {Kind::Foundation, static_cast<int>(foundation)};
    return true;
}

bool KeyboardPlayer::Steer(Place place, int depth) {
    TableFocus* focus = TableFocus::Instance();
    if (!focus) return false;
    if (!focus->IsShown()) Press(Key::Down);  // the first arrow only shows the ring
    bool triedOtherAxis = false;
    for (int i = 0; i < kMaxSteerPresses; ++i) {
        // Fetched again in every round, since a press runs frames in which the focus may go away.
        focus = TableFocus::Instance();
        if (!focus) return false;
        const Place at = focus->Focused();
        // Depth is compared only in a tableau pile and with no card held; elsewhere, reaching the
        // place is enough.
        const bool depthMatters = at.kind == Kind::Tableau && !focus->IsHolding();
        if (at == place && (!depthMatters || focus->Depth() == depth)) return true;
        Key key;
        // Right pile, wrong card: Up goes deeper into the pile and Down comes back towards its top
        // card.
        if (at == place) {
            key = focus->Depth() < depth ? Key::Up : Key::Down;
        } else {
            // Heads along the axis with the larger distance. With d = (3, -1) that is Right; if
            // Right moved nothing, the next round tries the other axis and presses Down.
            const Vec3 d = TableFocus::AnchorPosition(place) - TableFocus::AnchorPosition(at);
            bool sideways = std::fabs(d.x) > std::fabs(d.y);
            if (triedOtherAxis) sideways = !sideways;
            key = sideways ? (d.x < 0 ? Key::Left : Key::Right) : (d.y < 0 ? Key::Down : Key::Up);
        }
        const int depthBefore = focus->Depth();
        Press(key);
        focus = TableFocus::Instance();
        if (!focus) return false;
        const bool stayed = focus->Focused() == at && focus->Depth() == depthBefore;
        // A press that changed nothing switches axis for the next round. If the other axis fails
        // too, the flag drops and the main axis gets another turn.
        triedOtherAxis = stayed && !triedOtherAxis;
    }
    return false;
}

// Every stage has to succeed before the next key is pressed. The final check reads the table after
// settling, so a move the game refused is reported as false.
bool KeyboardPlayer::MoveCard(CardBehaviour* card, const Place& to) {
    Place from;
    int depth = 0;
    if (!PlaceOf(card, from, depth) || !Steer(from, depth)) return false;
    Press(Key::M);
    TableFocus* focus = TableFocus::Instance();
    // The pick-up must have taken this very card; a different one in hand would make the rest of
    // the move meaningless.
    if (!focus || focus->HeldCard() != card) return false;
    if (!Steer(to)) return false;
    Press(Key::Enter);
    settle();
    Place now;
    int nowDepth = 0;
    // A finished game counts as success wherever the card lies by then.
    return IsOver() || (PlaceOf(card, now, nowDepth) && now == to);
}

KeyboardPlayer::Step KeyboardPlayer::PlayOne() {
    settle();
    if (IsOver()) return Step::Ended;
    GamePlay* play = GamePlay::Instance();
    HidenCardsManager* stock = HidenCardsManager::Instance();
    PlayingCardsManager* tableau = PlayingCardsManager::Instance();
    if (!play || !stock || !tableau) return Step::Stuck;
    // The last hint was for the table as it was: ask afresh.
    play->DisableHintGame();
    Press(Key::H);
    // Copied before the hint is dismissed on the next line, because the steps below still need the
    // cards.
    std::vector<CardBehaviour*> hint = play->hintCards;
    play->DisableHintGame();
    // A playable card under the waste's top one: the game points at the stock instead.
    if (!hint.empty() && stock->IsHaveCardsOnShower(hint[0]) && !stock->IsThatLastCardsShowing(hint[0])) hint.clear();

    // With two cards, the first is the one to move and the second marks the destination pile.
    if (hint.size() >= 2 && hint[0]->IsUnlocked()) {
        Place to;
        int depth = 0;
        if (!PlaceOf(hint[1], to, depth)) return Step::Stuck;
        return MoveCard(hint[0], to) ? Step::Moved : Step::Stuck;
    }
    if (hint.size() == 1) {
        CardBehaviour* card = hint[0];
        Place from;
        int depth = 0;
        if (!PlaceOf(card, from, depth) || !Steer(from, depth)) return Step::Stuck;
        Press(Key::Enter);  // a tap: the ace goes to a foundation
        settle();
        Place now;
        // The condition is the whole "over or on a foundation" expression, since ?: binds more
        // loosely than ||.
        return IsOver() || (PlaceOf(card, now, depth) && now.kind == Kind::Foundation) ? Step::Moved : Step::Stuck;
    }
    // Where the hint is silent: a king onto an empty pile, as a player sees it.
    int empty = -1;
    for (int k = 0; k < 7 && empty < 0; ++k)
        if (tableau->Pile(static_cast<Enums::CardPlayingEnums>(k))->empty()) empty = k;
    if (empty >= 0) {
        CardBehaviour* king = nullptr;
        if (!stock->cardUsingUnlock.empty() && IsKing(stock->cardUsingUnlock.back())) king = stock->cardUsingUnlock.back();
        for (int k = 0; k < 7 && !king; ++k) {
            const std::vector<CardBehaviour*>& pile = *tableau->Pile(static_cast<Enums::CardPlayingEnums>(k));
            // Skips index 0: a king at the bottom already has a pile to itself, and shifting it
            // would achieve nothing.
            for (size_t j = 1; j < pile.size() && !king; ++j)
                if (IsKing(pile[j])) king = pile[j];
        }
        // A king move that fails ends the attempt as Stuck; the stock is not tried in its place.
        if (king) return MoveCard(king, {Kind::Tableau, empty}) ? Step::Moved : Step::Stuck;
    }
    if (stock->cardsUsingLock.empty() && stock->cardUsingUnlock.empty()) {
        // With no cards left to turn, the game gets one more settle in which to declare the end.
        settle();
        return IsOver() ? Step::Ended : Step::Stuck;
    }
    // A recycle holds the stock for a moment.
    for (int i = 0; i < 120 && stock->IsWaitingAnimation; ++i) settle();
    // Taken after the wait and before the key, so that a difference can be put down to this press.
    const size_t turned = stock->cardsUsingLock.size();
    if (!Steer({Kind::Stock, 0})) return Step::Stuck;
    Press(Key::Enter);
    settle();
    if (IsOver()) return Step::Ended;
    // A changed count proves that the press worked: 24 cards becoming 23 is a turn, while 24
    // staying 24 is Stuck. A stock that was empty before the press is accepted whatever the count
    // is now.
    return stock->cardsUsingLock.size() != turned || turned == 0 ? Step::TurnedStock : Step::Stuck;
}

bool KeyboardPlayer::PlayGame(int maxActions) {
    for (int action = 0; action < maxActions; ++action) {
        const Step step = PlayOne();
        if (step == Step::Ended) return true;
        if (step == Step::Stuck) return false;
    }
    return IsOver();
}
