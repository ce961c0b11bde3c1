#pragma once
// Announcer: says in words what happens in the game, for a screen reader: the card moved
// and where to, the card turned up, the stock turned, a refused move, the hint, an undo, a
// panel or dialog that opens (the banner at the win or the loss, read as it is written),
// and where the keyboard's focus goes. The words come from spoken_words; they go out
// through the engine's AnnouncementOutput, which each backend delivers in its own way.
//
// It watches rather than being told: after every frame it compares the piles, the undo
// record, the hint and the two focuses with what it saw the frame before, so a tap, a drag
// and a key all read alike. Only a refusal leaves nothing on the table to see, so the card
// reports it (CardRefused). Everything one frame brings is said as one announcement.

#include <string>
#include <vector>

#include "core/singleton.h"
#include "platform/object.h"
#include "ui/spoken_words.h"
#include "ui/table_focus.h"

class CardBehaviour;
class SceneComponent;
class SceneNode;

class Announcer : public Singleton<Announcer> {
public:
    Announcer();

    // The rules refused this card (a tap with no move, a drop where it does not fit).
    void CardRefused(const CardBehaviour* card);
    // A hint was asked for and the hint knows no move: nothing shows on the table.
    void NoHintShown();

    void LateUpdate() override;

private:
    // Where a card lies, in the order the piles are read. The cards belong to the pool,
    // which outlives every scene, so their addresses are kept from frame to frame.
    struct Spot {
        const CardBehaviour* card = nullptr;
        TableFocus::Place place;
        int position = 0;  // 0 is the bottom of its pile
        bool up = false;
        bool operator==(const Spot&) const = default;
    };
    struct FocusSeen {
        bool shown = false;
        TableFocus::Place place;
        int depth = 0;
        const CardBehaviour* held = nullptr;
        bool fits = false;
        bool home = false;
        bool operator==(const FocusSeen&) const = default;
    };

    std::vector<Spot> spots_;
    std::vector<Spot> previous_;
    bool wasPlaying_ = false;
    size_t undoGroups_ = 0;
    bool hintShown_ = false;
    FocusSeen focus_;
    Ref<SceneNode> scope_;
    Ref<SceneComponent> control_;
    bool controlOn_ = false;
    std::vector<std::string> said_;  // this frame's sentences

    void ReadPiles();
    void SayTableChanges(bool undone);
    void SayHint();
    void SayPanel(SceneNode* scope);
    void SayTableFocus(bool tableChanged);
    void SayControl();
    const Spot* Find(const std::vector<Spot>& spots, const CardBehaviour* card) const;
    const Spot* At(const TableFocus::Place& place, int position) const;
    const Spot* TopOf(const TableFocus::Place& place) const;
};
