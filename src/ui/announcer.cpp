/*
 * Works once a frame, from LateUpdate: the last snapshot of the piles moves to previous_,
 * ReadPiles fills spots_ afresh, and the Say methods compare the new state with the remembered one
 * and add sentences to said_. The order of those calls is the order of speech: move, hint, panel,
 * table focus, control. Sentences queued by CardRefused or NoHintShown since the last frame come
 * before them. Join then makes one text of the lot, and said_ is emptied for the next frame.
 */
#include "ui/announcer.h"

#include <algorithm>
#include <cmath>

#include "cards/card_behaviour.h"
#include "platform/engine.h"
#include "platform/scene_node.h"
#include "platform/ui/button_view.h"
#include "platform/ui/text_view.h"
#include "platform/ui/toggle_view.h"
#include "play/game_manager.h"
#include "play/game_play.h"
#include "play/undo_system.h"
#include "table/hiden_cards_manager.h"
#include "table/playing_cards_manager.h"
#include "table/result_cards_manager.h"
#include "ui/button_focus.h"

namespace {

using Place = TableFocus::Place;
using Kind = TableFocus::PlaceKind;

// A missing card or missing data gives default words, so callers need no check of their own.
spoken::CardWords Words(const CardBehaviour* card) {
    const CardDataProperties* data = card ? card->GetDataCard() : nullptr;
    if (!data) return {};
    return {data->GetCardType(), data->GetCardValue()};
}

bool IsPlaying() {
    const GameManager* game = GameManager::Instance();
    return game && game->IsGameReady();
}

// Playing, or taking a move back: an undo holds the game in Waiting while its cards fly.
bool IsInPlay() {
    const GameManager* game = GameManager::Instance();
    const UndoSystem* undo = UndoSystem::Instance();
    // Without the second half, play would seem to stop while the cards fly back, and LateUpdate
    // would take the undo for a change outside the game and say nothing.
    return IsPlaying() || (game && undo && game->stateGame == Enums::StateGame::Waiting && !undo->IsReadyUndo);
}

// Texts closer than this in height (in their own space's units) lie on one row.
constexpr float kSameRow = 2.0f;

bool IsControl(const SceneComponent* c) {
    return dynamic_cast<const ButtonView*>(c) || dynamic_cast<const ToggleView*>(c);
}

bool HasControl(const SceneNode* node) {
    for (int i = 0; i < node->ComponentCount(); ++i)
        if (IsControl(node->Component(i))) return true;
    return false;
}

// The texts shown under a node, in draw order; those inside a control are the control's.
void ShownTexts(const SceneNode* node, bool skipControls, std::vector<const TextView*>& out) {
    // ActiveSelf is enough below the starting node, because the walk does not enter a node that is
    // switched off. The parents of the starting node are not looked at.
    if (!node || !node->ActiveSelf()) return;
    // Drops the whole subtree, the starting node included. ControlWords therefore passes false
    // when it starts at a button.
    if (skipControls && HasControl(node)) return;
    for (int i = 0; i < node->ComponentCount(); ++i)
        if (const auto* text = dynamic_cast<const TextView*>(node->Component(i)); text && !text->text.empty())
            out.push_back(text);
    for (int i = 0; i < node->ChildCount(); ++i) ShownTexts(node->Child(i), skipControls, out);
}

// Sentences joined so that each ends once: "You won!" needs no full stop after it.
std::string Join(const std::vector<std::string>& sentences) {
    std::string text;
    for (const std::string& s : sentences) {
        if (s.empty()) continue;
        if (!text.empty()) {
            const char last = text.back();
            // "Score:" and "120" give "Score: 120", while "Ace" and "King" give "Ace. King".
            if (last != '.' && last != '!' && last != '?' && last != ':') text += '.';
            text += ' ';
        }
        text += s;
    }
    return text;
}

// A switch is labelled by the text beside it on its row, to its left.
std::string SwitchLabel(const ToggleView& toggle, const SceneNode* scope) {
    const SceneNode* node = toggle.Node();
    if (!node || !scope) return {};
    std::vector<const TextView*> texts;
    // Skipping controls keeps the caption of a neighbouring button from being taken for this
    // label.
    ShownTexts(scope, true, texts);
    const Vec3 at = node->Position();
    // The size is in the toggle's own units, so it is scaled to match world positions: a height of
    // 40 at scale 0.5 accepts texts up to 10 above or below.
    const float rowHalf = toggle.size.y * node->WorldScale().y * 0.5f;
    const TextView* best = nullptr;
    float bestDistance = 0;
    for (const TextView* text : texts) {
        const Vec3 p = text->Node()->Position();
        if (std::fabs(p.y - at.y) > rowHalf || p.x >= at.x) continue;
        const float distance = at.x - p.x;
        // The nearest text wins; at equal distance the one drawn first stays.
        if (!best || distance < bestDistance) {
            best = text;
            bestDistance = distance;
        }
    }
    return best ? best->text : std::string();
}

// Shown text comes first and the node's name is the fallback, so a control with an icon alone
// still gets words. The control must not be null.
std::string ControlWords(SceneComponent* control, const SceneNode* scope) {
    const SceneNode* node = control->Node();
    if (const auto* toggle = dynamic_cast<const ToggleView*>(control)) {
        std::string label = SwitchLabel(*toggle, scope);
        if (label.empty()) label = spoken::LabelFromName(node->name);
        return spoken::Switch(label, toggle->IsOn());
    }
    std::vector<const TextView*> texts;
    ShownTexts(node, false, texts);
    std::string label;
    // Several texts in one button are read as a list: "Undo" and "3" become "Undo, 3".
    for (const TextView* text : texts) label += (label.empty() ? "" : ", ") + text->text;
    return spoken::Button(label.empty() ? spoken::LabelFromName(node->name) : label);
}

}  // namespace

Announcer::Announcer() {
    ReceiveFrameCalls();
    // A whole deck, so a frame never grows them.
    spots_.reserve(52);
    // Reserved too, because LateUpdate swaps the two buffers and each one gets filled in turn.
    previous_.reserve(52);
}

// Queues the sentence for the next LateUpdate. It asks IsPlaying, not IsInPlay, so a refusal while
// an undo is running is dropped.
void Announcer::CardRefused(const CardBehaviour* card) {
    if (IsPlaying()) said_.push_back(spoken::Refused(Words(card)));
}

void Announcer::NoHintShown() {
    if (IsPlaying()) said_.push_back(spoken::HintNone());
}

// The result points into the given vector and is good only until that vector is filled again.
const Announcer::Spot* Announcer::Find(const std::vector<Spot>& spots, const CardBehaviour* card) const {
    for (const Spot& spot : spots)
        if (spot.card == card) return &spot;
    return nullptr;
}

// Asks for the exact position. Position -1 matches nothing, which SayTableChanges uses to
// recognise an empty pile.
const Announcer::Spot* Announcer::At(const Place& place, int position) const {
    for (const Spot& spot : spots_)
        if (spot.place == place && spot.position == position) return &spot;
    return nullptr;
}

const Announcer::Spot* Announcer::TopOf(const Place& place) const {
    const Spot* top = nullptr;
    for (const Spot& spot : spots_)
        if (spot.place == place && (!top || spot.position > top->position)) top = &spot;
    return top;
}

// Reads the piles in a fixed order, so that two snapshots of an unchanged table compare equal. A
// null entry is skipped but still counts in the positions above it, which stay true indexes into
// the pile.
void Announcer::ReadPiles() {
    spots_.clear();
    auto add = [this](const std::vector<CardBehaviour*>& pile, Place place) {
        for (size_t i = 0; i < pile.size(); ++i)
            if (pile[i]) spots_.push_back({pile[i], place, static_cast<int>(i), pile[i]->IsUnlocked()});
    };
    if (const HidenCardsManager* stock = HidenCardsManager::Instance()) {
        add(stock->cardsUsingLock, {Kind::Stock, 0});
        add(stock->cardUsingUnlock, {Kind::Waste, 0});
    }
    if (const ResultCardsManager* foundations = ResultCardsManager::Instance())
        for (int k = 0; k < 4; ++k)
            if (const auto* pile = foundations->Pile(static_cast<Enums::ResultManager>(k))) add(*pile, {Kind::Foundation, k});
    // The loop number serves as enum value and as Place index alike; SayTableFocus casts the index
    // back to find the pile.
    if (const PlayingCardsManager* tableau = PlayingCardsManager::Instance())
        for (int k = 0; k < 7; ++k)
            if (const auto* pile = tableau->Pile(static_cast<Enums::CardPlayingEnums>(k))) add(*pile, {Kind::Tableau, k});
}

// Groups the moved cards by destination, so a run is told as one move. Say a nine, eight and seven
// land on a ten at position 2: they take positions 3, 4 and 5, lowest is the nine and count is 3.
// At finds the ten at 3 - 1, and the sentence has the nine going onto the ten with two more cards.
void Announcer::SayTableChanges(bool undone) {
    // The cards that changed places, by the place they went to.
    struct Arrival {
        Place to;
        const Spot* lowest = nullptr;      // the card the others came lying on
        const Spot* wasTopmost = nullptr;  // the one that lay highest where it came from
        int wasTopPosition = -1;
        int count = 0;
    };
    std::vector<Arrival> arrivals;
    std::vector<const Spot*> turned;
    for (const Spot& now : spots_) {
        const Spot* before = Find(previous_, now.card);
        // A card that lay in no pile a frame ago has no origin to compare with, so it is left out.
        if (!before) continue;
        // A shift within the same pile is not a move. The one thing told here is a tableau card
        // that turned face up.
        if (before->place == now.place) {
            if (!before->up && now.up && now.place.kind == Kind::Tableau) turned.push_back(&now);
            continue;
        }
        auto it = std::find_if(arrivals.begin(), arrivals.end(), [&](const Arrival& a) { return a.to == now.place; });
        // Inserting may move the vector's storage, so the iterator is taken from the insert
        // itself.
        if (it == arrivals.end()) it = arrivals.insert(arrivals.end(), Arrival{now.place});
        if (!it->lowest || now.position < it->lowest->position) it->lowest = &now;
        // Starts from -1, so a card from position 0 counts as well.
        if (before->position > it->wasTopPosition) {
            it->wasTopmost = &now;
            it->wasTopPosition = before->position;
        }
        ++it->count;
    }

    if (undone) {
        for (const Arrival& a : arrivals) {
            // Cards going back into the stock: the one that was on top of the waste.
            const Spot* card = a.to.kind == Kind::Stock ? a.wasTopmost : a.lowest;
            said_.push_back(spoken::Undone(Words(card->card), a.to));
        }
        // The table differs but no card changed its pile, as when only a face turned.
        if (arrivals.empty()) said_.push_back(spoken::UndoneInPlace());
        return;
    }
    for (const Arrival& a : arrivals) {
        const spoken::CardWords card = Words(a.lowest->card);
        switch (a.to.kind) {
            // However many cards were turned, the sentence names the one now on top of the waste.
            case Kind::Waste:
                if (const Spot* top = TopOf(a.to)) said_.push_back(spoken::StockTurned(Words(top->card)));
                break;
            case Kind::Stock: said_.push_back(spoken::WasteBackToStock()); break;
            case Kind::Foundation: said_.push_back(spoken::ToFoundation(card)); break;
            case Kind::Tableau: {
                // A lowest card at position 0 asks for -1 and finds nothing, so the pile was empty
                // before. The count less one is the number of cards carried along with it.
                const Spot* under = At(a.to, a.lowest->position - 1);
                said_.push_back(under ? spoken::Onto(card, a.count - 1, Words(under->card))
                                      : spoken::ToEmptyPile(card, a.count - 1, a.to.index));
                break;
            }
        }
    }
    // Comes after the moves, so the listener hears what was moved before what it uncovered.
    for (const Spot* spot : turned) said_.push_back(spoken::TurnedUp(Words(spot->card)));
}

void Announcer::SayHint() {
    const GamePlay* play = GamePlay::Instance();
    const bool shown = play && play->IsShowHint;
    const bool appeared = shown && !hintShown_;
    // Stored before the early return: a hint that stays on screen is told once, and hiding it
    // makes the next one news again.
    hintShown_ = shown;
    if (!appeared) return;
    const std::vector<CardBehaviour*>& cards = play->hintCards;
    const HidenCardsManager* stock = HidenCardsManager::Instance();
    // A card deeper in the waste than its top one: the stock has to turn first.
    const bool buried = !cards.empty() && stock && stock->IsHaveCardsOnShower(cards[0]) &&
                        !stock->IsThatLastCardsShowing(cards[0]);
    // An empty list, a null first card and a buried card all lead to the same advice.
    if (cards.empty() || !cards[0] || buried) {
        said_.push_back(spoken::HintTurnStock());
        return;
    }
    const spoken::CardWords card = Words(cards[0]);
    // Searches this frame's spots, so ReadPiles must have run. A hint of one card, which
    // GetHintCards gives for an ace, has no target and is told as a move to the foundation.
    const Spot* target = cards.size() >= 2 ? Find(spots_, cards[1]) : nullptr;
    if (!target || target->place.kind == Kind::Foundation)
        said_.push_back(spoken::HintToFoundation(card));
    else
        said_.push_back(spoken::HintOnto(card, Words(cards[1])));
}

void Announcer::SayPanel(SceneNode* scope) {
    const ButtonFocus* buttons = ButtonFocus::Instance();
    if (scope == scope_.Get()) return;
    // Stored even for the bottom bar, which is not read out. A panel closed and opened again thus
    // differs from the last scope and is read anew.
    scope_ = scope;
    if (!scope || (buttons && scope == buttons->bottomBar.Get())) return;
    std::vector<const TextView*> texts;
    ShownTexts(scope, true, texts);
    // Texts on one row read as one: "Arrows: move the focus ring", "Games won: 3, 1".
    float rowY = 0;
    int onRow = 0;
    for (const TextView* text : texts) {
        const float y = text->Node()->Position().y;
        // onRow above zero means that the last sentence came from this panel. Without that test
        // the first text could be glued to a sentence about a move, or back() be called on an
        // empty list.
        if (onRow > 0 && std::fabs(y - rowY) < kSameRow) {
            said_.back() += (onRow == 1 ? ": " : ", ") + text->text;
            ++onRow;
        } else {
            said_.push_back(text->text);
            onRow = 1;
        }
        // Each text is measured against the one before it, not the first of the row: heights 10,
        // 11 and 12.5 make one row.
        rowY = y;
    }
}

void Announcer::SayTableFocus(bool tableChanged) {
    const TableFocus* focus = TableFocus::Instance();
    // While the ring is hidden (a dialog, an undo's flight) the focus is remembered as it
    // was: coming back to the same place is not news.
    if (!focus || !focus->IsShown()) return;
    FocusSeen seen;
    seen.shown = true;
    seen.place = focus->Focused();
    seen.depth = focus->Depth();
    seen.held = focus->HeldCard();
    // The target is asked about only with a card in hand, so fits stays false otherwise and causes
    // no false change.
    seen.fits = seen.held && focus->TargetAccepts();
    seen.home = focus->AimedHome();
    // The old state is kept for the comparisons below, since focus_ takes the new one at once,
    // whether or not anything is said.
    const FocusSeen before = focus_;
    focus_ = seen;
    if (seen == before) return;

    if (seen.held) {
        // The pick-up is told once; while the same card is held, later changes give only the new
        // aim.
        if (seen.held != before.held) {
            const PlayingCardsManager* tableau = PlayingCardsManager::Instance();
            const Spot* from = Find(spots_, seen.held);
            // The cards lying on the one picked up: in a pile of seven, the card at position 4
            // carries 7 - 4 - 1 = 2. From other places it stays 0.
            int carried = 0;
            if (from && from->place.kind == Kind::Tableau && tableau)
                carried = static_cast<int>(tableau->Pile(static_cast<Enums::CardPlayingEnums>(from->place.index))->size()) -
                          from->position - 1;
            said_.push_back(spoken::PickedUp(Words(seen.held), carried));
        }
        said_.push_back(spoken::Aim(seen.place, seen.fits, seen.home));
        return;
    }
    // A card laid down is told by the move it made (or its refusal); one put back, here.
    if (before.held && !tableChanged) said_.push_back(spoken::PutBack(Words(before.held)));
    // The move has just been told, and the focus has not left its spot, so reading the pile again
    // would only add noise.
    if (tableChanged && seen.place == before.place && seen.depth == before.depth) return;

    spoken::FocusWords words;
    words.place = seen.place;
    words.depth = seen.depth;
    if (const CardBehaviour* card = focus->FocusedCard()) {
        words.hasCard = true;
        words.card = Words(card);
    }
    for (const Spot& spot : spots_) {
        if (spot.place != seen.place) continue;
        ++words.cards;
        if (!spot.up) ++words.faceDown;
    }
    said_.push_back(spoken::Focus(words));
}

void Announcer::SayControl() {
    const ButtonFocus* buttons = ButtonFocus::Instance();
    SceneComponent* control = buttons && buttons->IsShown() ? buttons->Focused() : nullptr;
    const auto* toggle = dynamic_cast<const ToggleView*>(control);
    const bool on = toggle && toggle->IsOn();
    // The switch state is part of the comparison, so flipping a toggle that keeps the focus is
    // told too.
    if (control == control_.Get() && on == controlOn_) return;
    control_ = control;
    controlOn_ = on;
    // Losing the focus is remembered in silence, so the same control is read again when it comes
    // back. A control here implies that buttons is not null.
    if (control) said_.push_back(ControlWords(control, buttons->Scope()));
}

void Announcer::LateUpdate() {
    const bool playing = IsInPlay();
    const UndoSystem* undo = UndoSystem::Instance();
    // A falling number marks an undo: from 5 to 4 the change is told as taken back, from 5 to 6 as
    // a move.
    const size_t groups = undo ? undo->states.size() : 0;

    // The swap must come before ReadPiles, which clears spots_; the other way round the old
    // snapshot would be lost.
    previous_.swap(spots_);
    ReadPiles();
    // Both frames must be in play, so cards put in place before the game is ready are not told as
    // moves.
    const bool tableChanged = wasPlaying_ && playing && spots_ != previous_;
    // A game that starts over is not a move of this one.
    if (tableChanged) SayTableChanges(groups < undoGroups_);
    wasPlaying_ = playing;
    undoGroups_ = groups;

    SayHint();
    const ButtonFocus* buttons = ButtonFocus::Instance();
    SayPanel(buttons ? buttons->Scope() : nullptr);
    SayTableFocus(tableChanged);
    SayControl();

    if (said_.empty()) return;
    GetEngine().Announcements().Announce(Join(said_));
    said_.clear();
}
