#pragma once
// The moves of the search: which ones a table offers, and what each does to it, with the
// game's own checks for a won or lost game after each landing.

#include <vector>

#include "solver/state.h"
#include "solver/table.h"
#include "solver/talon_turns.h"

namespace solver::detail {

enum class Step : uint8_t {
    TableauToTableau,     // the run from pile[from][at] up onto pile `to`
    TableauToFoundation,  // pile `from`'s top card
    TalonToTableau,       // tap the stock `taps` times, then the waste's top onto pile `to`
    TalonToFoundation,    // tap the stock `taps` times, then the waste's top up
    FoundationToTableau,  // suit `from`'s top card onto pile `to`
};

struct SearchMove {
    Step kind;
    uint8_t from;
    uint8_t to;
    uint8_t at;
    uint8_t taps;
    int8_t order;  // higher is tried first
};

struct Rules {
    int drawCount = 1;
    bool gameEndsWhenNoMoveSeen = true;
    // With one card a turn: only the talon cards this lets be taken may be taken.
    const ThreeCardReach* threeCardReach = nullptr;
};

// The most moves one table can offer (each pile top takes at most two cards; a king goes
// only to the first empty pile).
constexpr int kMaxMovesPerTable = 192;

bool IsWon(const State& s);
// Talon card i may be taken now (with one card a turn, any card the rules' reach allows).
inline bool TalonCardCanBeTaken(const State& s, const Rules& rules, int i) {
    return !rules.threeCardReach || rules.threeCardReach->CanTake(s, i);
}
// With one card a turn, every talon card may be taken now, and so at any later time: then a
// card laid from the talon need only be laid just before something comes onto it.
bool EveryTalonCardCanBeTaken(const State& s, const Rules& rules);
// The game's test for a lost game, for a table whose stock is empty: true when the game
// sees no move (its hints find none, no waste card it looks at can be played or is a king
// for an empty pile, and no king run with cards under it can go to an empty pile).
bool GameSeesNoMove(const State& s, int drawCount);

// The moves a table may need, where the search follows it only by some moves: the others
// need not be made at all (the search still picks its own from these).
struct MoveScope {
    bool toFoundation = true;   // cards put up from the tableau or the talon
    int onto = -1;              // runs, and talon cards unless laidAnywhere, only onto this
                                // pile (-1: onto any; kPiles: onto none)
    bool laidAnywhere = true;   // talon cards onto any pile
    bool broughtDownAnywhere = true;  // foundation cards onto any pile (else as runs)
};

// Writes the moves of the table to out, best first; returns how many. On a table in the
// form PlayMovesThatCanBeTakenBack leaves (`settled`), a card that fits two free twins goes
// only onto the one of the lower suit: onto the other it would be handed across at the next
// settled table, unless the lower twin was covered in between, which laying the two cards
// in the other order reaches (under the lose check only twins that cannot go up count, as
// there).
int GenerateMoves(const State& s, const Rules& rules, SearchMove* out, bool settled = false, const MoveScope& scope = {});
// Makes the move, turns what it uncovered, and plays the cards that are always safe to put
// up. False when the game would end the game as lost on the way. Each step the player
// makes is appended to record when it is given.
bool Apply(State& s, const SearchMove& move, const Rules& rules, std::vector<Move>* record);
// The safe cards put up before the first move; false when the game would end it there.
bool PlaySafeCards(State& s, const Rules& rules, std::vector<Move>* record);
// A move that can be taken back at any time leaves the same table, so the search keeps one
// form of it, the one after these moves: a run lying on one of two twins (cards of one rank
// and colour) while the other is free lies on the twin of the lower suit (it can go across
// and back), and, under the plain rules, a top card lying on a face-up card goes up when
// its foundation takes it (it can come back onto that card), then the safe cards. Under
// the game's lose check only twins that cannot go up count: a card that could go up is a
// move the game sees.
void PlayMovesThatCanBeTakenBack(State& s, const Rules& rules, std::vector<Move>* record);

}  // namespace solver::detail
