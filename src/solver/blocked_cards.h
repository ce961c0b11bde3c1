#pragma once
// A stronger quick proof that a table cannot be won, one that looks at where the face-up
// cards lie too. In a win every card leaves the place it holds now: a card on the tableau
// first comes apart from the card under it (or, at the bottom, leaves its pile), a talon
// card leaves the talon. The first time a card leaves, it goes
// - onto a card one higher of the other colour that lies at the top of a pile then:
//   everything lying on that card now has left it before (a card on a foundation may come
//   down, a talon card must have left the talon);
// - up, lying at the top itself (everything on it left before) with every lower card of
//   its suit up, each of them uncovered, out of the talon or up already;
// - a king, into an empty pile: some other pile's bottom card left before, or a pile is
//   empty now.
// A face-down card must be uncovered before it can leave at all, and a talon card must
// come to the top of the waste (talon_turns.h). Going round these until nothing more can
// leave gives every card that could ever leave; a table where some card cannot is lost. It
// asks more of a card than a proof that looks only at face-down and talon cards (the card
// on a face-down card must leave; a talon card must leave the talon), so it finds every
// loss that one finds, and more: runs lying on the cards they wait for, cards that lie on
// each other's way across piles.

#include "solver/state.h"
#include "solver/talon_turns.h"

namespace solver::detail {

// True when some card can never leave where it lies, whatever is played. With a reach, the
// talon cards leave as it allows (one card a turn standing in for three).
bool SomeCardIsBlocked(const State& s, int drawCount, const ThreeCardReach* reach = nullptr);

}  // namespace solver::detail
