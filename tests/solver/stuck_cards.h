#pragma once
// A weaker quick proof that a table cannot be won, which the search once ran before the
// proof of blocked cards: the tests hold that proof to finding every loss this one finds.
// It looks only at face-down and talon cards. A win turns every face-down card and empties
// the talon. The card lying on a face-down card is always the same one (nothing can be
// laid there while it stays), so that card must leave: onto a card one higher of the other
// colour, which must then lie face up on the tableau (not face down, not in the talon); to
// its foundation, every lower card of its suit up, none of them face down or in the talon
// then; or, a king, into an empty pile, which then holds no face-down card. A talon card
// must also come to the top of the waste (solver/talon_turns.h). Taking every other card as
// free to go wherever it is wanted gives the cards that could ever move, in any order; a
// table with a face-down card or a talon card outside them is lost.

#include "solver/state.h"

namespace reference {

// True when some face-down card can never be turned or some talon card can never leave the
// talon, whatever is played.
bool SomeCardIsStuck(const solver::detail::State& s, int drawCount);

}  // namespace reference
