/*
 * Builds sentences from small pieces: Card and Place name things in lower case, Carried and Count
 * add the numbers, and Sentence raises the first letter once a phrase is complete. The functions
 * keep no state and only return text, so they can be called in any order. Piles and foundations
 * are 0-based in the code and are spoken from 1.
 */
#include "ui/spoken_words.h"

#include <cctype>

namespace spoken {

namespace {

const char* const kRanks[] = {"ace", "two", "three", "four", "five", "six", "seven",
                              "eight", "nine", "ten", "jack", "queen", "king"};
// Card reads this table at the suit's value minus 1, so the order must follow Enums::CardType.
const char* const kSuits[] = {"clubs", "hearts", "diamonds", "spades"};  // by card type, Club = 1

// " and 2 cards on it", " and the card on it", or nothing.
std::string Carried(int carried) {
    if (carried <= 0) return {};
    if (carried == 1) return " and the card on it";
    return " and " + std::to_string(carried) + " cards on it";
}

std::string Count(int n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

bool EndsWith(const std::string& text, const std::string& end) {
    // The text must be longer than the ending, not equal to it. LabelFromName relies on this: a
    // node named just "Toggle" keeps its name instead of becoming empty.
    return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

std::string Card(const CardWords& card) {
    const int suit = static_cast<int>(card.suit);
    // Checked before the tables are read, since rank 0 or suit 0 would index at -1. A default
    // CardWords therefore comes out as "a card".
    if (card.rank < 1 || card.rank > 13 || suit < 1 || suit > 4) return "a card";
    return std::string(kRanks[card.rank - 1]) + " of " + kSuits[suit - 1];
}

std::string Place(const TableFocus::Place& place) {
    switch (place.kind) {
        case TableFocus::PlaceKind::Stock: return "the stock";
        case TableFocus::PlaceKind::Waste: return "the waste";
        case TableFocus::PlaceKind::Foundation: return "foundation " + std::to_string(place.index + 1);
        case TableFocus::PlaceKind::Tableau: return "pile " + std::to_string(place.index + 1);
    }
    return "the table";
}

std::string Sentence(std::string text) {
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char can hold for bytes outside ASCII.
    if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

std::string ToFoundation(const CardWords& card) { return Sentence(Card(card) + " to the foundation"); }

std::string Onto(const CardWords& card, int carried, const CardWords& under) {
    // A seven of hearts carrying 2 cards gives "Seven of hearts and 2 cards on it onto eight of
    // spades".
    return Sentence(Card(card) + Carried(carried) + " onto " + Card(under));
}

std::string ToEmptyPile(const CardWords& card, int carried, int pile) {
    return Sentence(Card(card) + Carried(carried) + " to empty pile " + std::to_string(pile + 1));
}

std::string TurnedUp(const CardWords& card) { return Sentence(Card(card) + " turned up"); }

std::string StockTurned(const CardWords& top) { return "Stock: " + Card(top); }

std::string WasteBackToStock() { return "The waste goes back to the stock"; }

std::string Refused(const CardWords& card) { return Sentence(Card(card) + " cannot go there"); }

std::string Undone(const CardWords& card, const TableFocus::Place& to) {
    return "Undo: " + Card(card) + " back to " + Place(to);
}

std::string UndoneInPlace() { return "Undo"; }

std::string HintToFoundation(const CardWords& card) { return "Hint: " + Card(card) + " to the foundation"; }
std::string HintOnto(const CardWords& card, const CardWords& under) {
    return "Hint: " + Card(card) + " onto " + Card(under);
}
std::string HintTurnStock() { return "Hint: turn the stock"; }
std::string HintNone() { return "Hint: no move to show"; }

std::string Focus(const FocusWords& focus) {
    const std::string place = Sentence(Place(focus.place));
    switch (focus.place.kind) {
        case TableFocus::PlaceKind::Stock:
            // Only the stock is read by its count; its cards are not named. One card gives "The
            // stock, 1 card", none gives "The stock, empty".
            return place + ", " + (focus.cards > 0 ? Count(focus.cards, "card", "cards") : std::string("empty"));
        case TableFocus::PlaceKind::Waste:
        case TableFocus::PlaceKind::Foundation:
            return focus.hasCard ? place + ": " + Card(focus.card) : place + ", empty";
        case TableFocus::PlaceKind::Tableau: {
            if (!focus.hasCard) return place + ", empty";
            // The parts come in a fixed order and zero counts are left out. Pile index 2 with
            // depth 2 and 4 face-down cards reads "Pile 3: seven of hearts, under 2 cards, 4 face
            // down".
            std::string text = place + ": " + Card(focus.card);
            if (focus.depth > 0) text += ", under " + Count(focus.depth, "card", "cards");
            if (focus.faceDown > 0) text += ", " + std::to_string(focus.faceDown) + " face down";
            return text;
        }
    }
    return place;
}

std::string PickedUp(const CardWords& card, int carried) { return "Holding " + Card(card) + Carried(carried); }

std::string Aim(const TableFocus::Place& place, bool fits, bool home) {
    const std::string where = Sentence(Place(place));
    // Home is tested before fits, because TableFocus never accepts a card on the place it came
    // from: otherwise the origin would be read as not fitting.
    if (home) return where + ": put it back";
    return where + (fits ? ": it fits" : ": it does not fit");
}

std::string PutBack(const CardWords& card) { return Sentence(Card(card) + " put back"); }

std::string Button(const std::string& label) { return label + ", button"; }
std::string Switch(const std::string& label, bool on) { return label + ", switch, " + (on ? "on" : "off"); }

std::string LabelFromName(const std::string& nodeName) {
    std::string name = nodeName;
    // Each ending is tried once, in this order, on what the one before left. "MusicToggleButton"
    // loses "Button", then "Toggle", and becomes "Music".
    for (const char* suffix : {"Button", "Toggle", "Switch"})
        if (EndsWith(name, suffix)) name.resize(name.size() - std::string(suffix).size());
    std::string words;
    for (size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        // A capital after the first letter starts a new word in lower case, so "NewGameButton"
        // becomes "New game".
        if (i > 0 && std::isupper(c)) {
            words += ' ';
            words += static_cast<char>(std::tolower(c));
        } else {
            words += static_cast<char>(c);
        }
    }
    // Reached with no words only when the node's name was empty, as the endings never take a whole
    // name.
    return words.empty() ? std::string("Button") : words;
}

}  // namespace spoken
