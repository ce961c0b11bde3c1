#pragma once
// TableFocus: the keyboard's place on the table. The arrow keys move it between the stock,
// the waste's playable card, the foundations and the tableau piles, and up and down through
// a pile's face-up cards; activating it does what a tap there does. It can also pick the
// focused card up with the cards lying on it: the arrows then choose the pile it would go
// to, and laying it down or putting it back runs the drag's own operations, so the rules,
// the move count, the score and the undo record are the same as with the pointer.
//
// The focus is a pile and a depth, never a position, so a re-layout (rotation, hand) moves
// the ring with the pile. Places the keyboard cannot use (an empty waste, a card that has
// gone) are corrected before every key and every frame.

#include "core/enums.h"
#include "core/singleton.h"
#include "platform/object.h"
#include "platform/vec3.h"

class CardBehaviour;

class TableFocus : public Singleton<TableFocus> {
public:
    enum class PlaceKind { Stock, Waste, Foundation, Tableau };
    struct Place {
        PlaceKind kind = PlaceKind::Stock;
        int index = 0;  // the foundation or tableau pile, 0-based; 0 for the stock and the waste
        bool operator==(const Place&) const = default;
    };

    TableFocus();

    // ---- what the keys do; each returns true when the key was used
    bool Move(Enums::Direction direction);
    // Enter or Space: lays a held card down, else taps the focused place.
    bool Activate();
    // Picks the focused card up (with the cards lying on it); while one is held, lays it down.
    bool PickUpOrLayDown();
    // Puts a held card back where it was taken; false when none is held.
    bool PutBack();

    // ---- what the ring shows
    // Shown from the first key that uses the focus; hidden while a dialog or the settings
    // menu covers the table, or when no game is being played.
    bool IsShown() const;
    bool IsHolding() const { return held_.Get() != nullptr; }
    Place Focused() const { return place_; }
    int Depth() const { return depth_; }  // 0: the pile's playable card; 1: the card under it...
    // Where the ring is drawn, world units: the focused card, or the place where the held
    // card would land.
    Vec3 RingPosition() const;
    // While a card is held: whether the rules take it where it would land.
    bool TargetAccepts() const;
    // While a card is held: aimed back at the place it was taken from (Enter puts it back).
    bool AimedHome() const { return IsHolding() && place_ == heldFrom_; }
    // The card that the focus is on; null on an empty place.
    CardBehaviour* FocusedCard() const;
    CardBehaviour* HeldCard() const { return held_.Get(); }

    // The world position of a place's anchor in the layout in force.
    static Vec3 AnchorPosition(Place place);

    // Puts the focus on a place (the playable card of a pile); for tests and for the pointer.
    void FocusOn(Place place, int depth = 0);

    void LateUpdate() override;

private:
    Place place_;
    int depth_ = 0;
    bool shown_ = false;
    Ref<CardBehaviour> held_;
    Place heldFrom_;
    int heldDepth_ = 0;

    bool Playable() const;
    // What every key but an arrow does first; false when the table is not in play.
    bool ReadyForKey();
    void Correct();
    void DropHeldIfVoid();
    void ShowHeldAtTarget();
    void LayDown();
};
