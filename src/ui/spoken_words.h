#pragma once
// The game's words for a screen reader: every sentence the announcer makes is built here,
// from the cards and places it names, so the wording lives in one place and reads the same
// wherever it is said (a panel or dialog is read as its own texts are written). Cards are named in full ("seven of hearts"); a sentence starts with a
// capital.

#include <string>

#include "core/enums.h"
#include "ui/table_focus.h"

namespace spoken {

struct CardWords {
    Enums::CardType suit = Enums::CardType::None;
    int rank = 0;
};

// "seven of hearts", "ace of spades"; "a card" for anything that is not a card.
std::string Card(const CardWords& card);
// "the stock", "the waste", "foundation 2", "pile 3" (places are counted from 1).
std::string Place(const TableFocus::Place& place);
// The first letter made a capital.
std::string Sentence(std::string text);

// ---- what happened on the table
std::string ToFoundation(const CardWords& card);
// A card (with the cards it carries) laid on another tableau card.
std::string Onto(const CardWords& card, int carried, const CardWords& under);
// A card (with the cards it carries) laid on an empty tableau pile (0-based).
std::string ToEmptyPile(const CardWords& card, int carried, int pile);
std::string TurnedUp(const CardWords& card);
// The stock turned; the card now on top of the waste.
std::string StockTurned(const CardWords& top);
std::string WasteBackToStock();
std::string Refused(const CardWords& card);
// An undo took a card back to where it was.
std::string Undone(const CardWords& card, const TableFocus::Place& to);
// An undo that moved no card (it only turned one back down).
std::string UndoneInPlace();

// ---- the hint
std::string HintToFoundation(const CardWords& card);
std::string HintOnto(const CardWords& card, const CardWords& under);
std::string HintTurnStock();
// Asked for a hint where the hint knows no move.
std::string HintNone();

// ---- the keyboard's focus
// The focused place: its playable card (depth 0), or a card deeper among its face-up
// cards; cards counts the stock's cards; faceDown the face-down cards of a tableau pile.
struct FocusWords {
    TableFocus::Place place;
    bool hasCard = false;
    CardWords card;
    int depth = 0;
    int cards = 0;
    int faceDown = 0;
};
std::string Focus(const FocusWords& focus);
std::string PickedUp(const CardWords& card, int carried);
// Where a held card is aimed, and whether it may go there (home: where it came from).
std::string Aim(const TableFocus::Place& place, bool fits, bool home);
std::string PutBack(const CardWords& card);

// ---- the buttons
// A button or a switch by its caption; a switch says whether it is on.
std::string Button(const std::string& label);
std::string Switch(const std::string& label, bool on);
// A node's name as words when it has no caption: "CloseButton" -> "Close".
std::string LabelFromName(const std::string& nodeName);

}  // namespace spoken
