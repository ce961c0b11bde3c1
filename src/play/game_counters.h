#pragma once
// The score and the move count change here and only here: the stored value first, then
// the HUD's displays. Moves, undo, the stock and a resumed game all go through these.

namespace GameCounters {

// Adds points to the score (clamped, as Helper::UpdateScore does) and shows it.
void AddScore(int points);
// Sets the score (an undo, a resumed game) and shows it.
void SetScore(int score);
// One more move, shown.
void CountMove();
// Sets the move count (a resumed game) and shows it.
void SetMoves(int moves);

}  // namespace GameCounters
