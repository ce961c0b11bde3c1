#pragma once
// Plays the running game with the keyboard alone, as a player who reads the table and the
// hint would: H for the hint, the arrows to steer the focus ring, M to pick a card up and
// Enter to tap or to lay it down. How a key reaches the game is the caller's (an engine
// press, or a real SDL event through the desktop's event pump).

#include <functional>

#include "platform/key_input.h"
#include "ui/table_focus.h"

class CardBehaviour;

class KeyboardPlayer {
public:
    std::function<void(Key)> press;  // one key press, then at least one frame
    std::function<void()> settle;    // frames until nothing moves

    enum class Step { Moved, TurnedStock, Ended, Stuck };
    // Follows the hint (or, where it is silent, a king to an empty pile, else the stock)
    // until the game ends; true when it did. A hinted move that the keys did not make stops
    // the game as Stuck.
    bool PlayGame(int maxActions);
    Step PlayOne();

    // Steers the focus with the arrows onto a place (and a depth in a tableau pile, unless
    // a card is held); false when forty presses did not reach it.
    bool Steer(TableFocus::Place place, int depth = 0);
    int presses = 0;  // keys pressed so far

    // Where a card lies as a focus place; its depth among a tableau pile's face-up cards.
    static bool PlaceOf(const CardBehaviour* card, TableFocus::Place& place, int& depth);
    static bool IsOver();

private:
    void Press(Key key);
    bool MoveCard(CardBehaviour* card, const TableFocus::Place& to);
};
