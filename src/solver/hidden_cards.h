#pragma once
// A quick proof that a table cannot be won: a face-down card that no order of play can
// ever turn. A win turns every face-down card, and the card lying on a face-down card is
// always the same one (nothing can be laid there while it stays), so that card must leave:
// onto a card one higher of the other colour, which must not lie face down then; to its
// foundation, with every lower card of its suit up, none of them face down then; or, a
// king, into an empty pile, which then holds no face-down card. Taking every other card
// as free to go wherever it is wanted gives the cards that could ever be turned, in any
// order; a table with a face-down card outside them is lost.

#include "solver/state.h"

namespace solver::detail {

// True when some face-down card can never be turned, whatever is played. Depends only on
// the face-down cards and the cards lying on them.
bool SomeFaceDownCardStaysDown(const State& s);

}  // namespace solver::detail
