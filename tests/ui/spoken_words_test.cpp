// The words the screen reader hears: each sentence for the cards and places it names.

#include <gtest/gtest.h>

#include <string>

#include "ui/spoken_words.h"

namespace {

using Kind = TableFocus::PlaceKind;
using spoken::CardWords;

// Values run from 1 for the ace to 13 for the king, with the queen at 12.
constexpr CardWords kSevenOfHearts{Enums::CardType::Heart, 7};
constexpr CardWords kEightOfClubs{Enums::CardType::Club, 8};
constexpr CardWords kAceOfSpades{Enums::CardType::Spade, 1};
constexpr CardWords kKingOfDiamonds{Enums::CardType::Diamond, 13};
constexpr CardWords kQueenOfSpades{Enums::CardType::Spade, 12};

// Places are numbered from 0 in the code and from 1 in speech, so index 2 is said as pile 3. A
// card's name takes a capital only where it opens the sentence. The number passed to Onto and
// PickedUp counts the cards lying on the named one: 0 is left out, Onto says 1 as "the card on
// it", and larger numbers are spoken as digits.
TEST(SpokenWords, EverySentenceNamesItsCardsAndPlaces) {
    const struct {
        // Owns the text, since each sentence is built while the table is being filled and must
        // last until the loop below. The two flags of Aim say whether the card fits and whether
        // the place is where it came from; for the latter the words are "put it back", even though
        // the fit flag is false.
        std::string said;
        const char* expected;
    } cases[] = {
        {spoken::ToFoundation(kSevenOfHearts), "Seven of hearts to the foundation"},
        {spoken::Onto(kSevenOfHearts, 0, kEightOfClubs), "Seven of hearts onto eight of clubs"},
        {spoken::Onto(kSevenOfHearts, 1, kEightOfClubs), "Seven of hearts and the card on it onto eight of clubs"},
        {spoken::Onto(kSevenOfHearts, 3, kEightOfClubs), "Seven of hearts and 3 cards on it onto eight of clubs"},
        {spoken::ToEmptyPile(kKingOfDiamonds, 0, 2), "King of diamonds to empty pile 3"},
        {spoken::TurnedUp(kAceOfSpades), "Ace of spades turned up"},
        {spoken::StockTurned(kQueenOfSpades), "Stock: queen of spades"},
        {spoken::WasteBackToStock(), "The waste goes back to the stock"},
        {spoken::Refused(kSevenOfHearts), "Seven of hearts cannot go there"},
        {spoken::Undone(kSevenOfHearts, {Kind::Tableau, 0}), "Undo: seven of hearts back to pile 1"},
        {spoken::Undone(kQueenOfSpades, {Kind::Stock, 0}), "Undo: queen of spades back to the stock"},
        {spoken::UndoneInPlace(), "Undo"},
        {spoken::HintToFoundation(kAceOfSpades), "Hint: ace of spades to the foundation"},
        {spoken::HintOnto(kSevenOfHearts, kEightOfClubs), "Hint: seven of hearts onto eight of clubs"},
        {spoken::HintTurnStock(), "Hint: turn the stock"},
        {spoken::HintNone(), "Hint: no move to show"},
        {spoken::PickedUp(kSevenOfHearts, 0), "Holding seven of hearts"},
        {spoken::PickedUp(kSevenOfHearts, 2), "Holding seven of hearts and 2 cards on it"},
        {spoken::Aim({Kind::Tableau, 3}, true, false), "Pile 4: it fits"},
        {spoken::Aim({Kind::Foundation, 0}, false, false), "Foundation 1: it does not fit"},
        {spoken::Aim({Kind::Tableau, 6}, false, true), "Pile 7: put it back"},
        {spoken::PutBack(kSevenOfHearts), "Seven of hearts put back"},
        {spoken::Button("Undo"), "Undo, button"},
        {spoken::Switch("Sound", true), "Sound, switch, on"},
        {spoken::Switch("Large indices", false), "Large indices, switch, off"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.said, c.expected);
}

TEST(SpokenWords, TheFocusTellsThePlaceAndWhatLiesThere) {
    using spoken::FocusWords;
    // Fields left out of a row keep their defaults, and those named must follow the order of their
    // declaration. The stock is judged by its number of cards, the other places by hasCard. Depth
    // counts the cards lying over the focused one and faceDown the hidden ones; each is spoken
    // only when it is not zero, as in "under 1 card, 5 face down".
    const struct {
        FocusWords focus;
        const char* expected;
    } cases[] = {
        {{.place = {Kind::Stock, 0}, .cards = 24}, "The stock, 24 cards"},
        {{.place = {Kind::Stock, 0}, .cards = 1}, "The stock, 1 card"},
        {{.place = {Kind::Stock, 0}, .cards = 0}, "The stock, empty"},
        {{.place = {Kind::Waste, 0}, .hasCard = true, .card = kQueenOfSpades}, "The waste: queen of spades"},
        {{.place = {Kind::Foundation, 1}}, "Foundation 2, empty"},
        {{.place = {Kind::Foundation, 3}, .hasCard = true, .card = kAceOfSpades}, "Foundation 4: ace of spades"},
        {{.place = {Kind::Tableau, 4}}, "Pile 5, empty"},
        {{.place = {Kind::Tableau, 2}, .hasCard = true, .card = kSevenOfHearts}, "Pile 3: seven of hearts"},
        {{.place = {Kind::Tableau, 2}, .hasCard = true, .card = kSevenOfHearts, .faceDown = 2},
         "Pile 3: seven of hearts, 2 face down"},
        {{.place = {Kind::Tableau, 6}, .hasCard = true, .card = kEightOfClubs, .depth = 1, .faceDown = 5},
         "Pile 7: eight of clubs, under 1 card, 5 face down"},
    };
    for (const auto& c : cases) EXPECT_EQ(spoken::Focus(c.focus), c.expected);
}

// The ending that tells the kind of control is dropped and the rest split at its capitals, so
// ReducedMotionToggle becomes "Reduced motion". Where nothing would be left, as with the bare name
// Button, the word "Button" is said instead.
TEST(SpokenWords, ANodeWithoutACaptionIsNamedFromItsName) {
    EXPECT_EQ(spoken::LabelFromName("CloseButton"), "Close");
    EXPECT_EQ(spoken::LabelFromName("ReducedMotionToggle"), "Reduced motion");
    EXPECT_EQ(spoken::LabelFromName("Button"), "Button");
    EXPECT_EQ(spoken::LabelFromName(""), "Button");
}

// A missing suit, or a value past 13 such as 14, yields the neutral words instead of a wrong name.
// The longer sentences build on the same words, so a default card also gives a complete sentence
// with its capital.
TEST(SpokenWords, ACardOutsideTheDeckIsStillSaidAsACard) {
    EXPECT_EQ(spoken::Card({Enums::CardType::None, 7}), "a card");
    EXPECT_EQ(spoken::Card({Enums::CardType::Heart, 14}), "a card");
    EXPECT_EQ(spoken::ToFoundation({}), "A card to the foundation");
}

}  // namespace
