#pragma once
// The player's statistics per mode, and the rules that count a game into them.
//
// A game counts as played at its first move; a win adds to the wins and the streak and
// may set records (the shortest time, the highest score, the fewest moves); a loss, and a
// game given up through a restart, end the streak. The total time is every second played
// in the mode, won or not. A record of 0 means none yet.

#include <string>

#include "core/enums.h"

struct ModeStatistics {
    int played = 0;
    int won = 0;
    int streak = 0;
    int bestStreak = 0;
    float bestTime = 0;  // seconds
    int bestScore = 0;
    int fewestMoves = 0;
    float totalTime = 0;  // seconds

    // Percent of the games played that were won, rounded down; 0 with none played.
    int WinRate() const;
    bool operator==(const ModeStatistics&) const = default;
};

// What a won game was.
struct WonGame {
    float seconds = 0;
    int score = 0;
    int moves = 0;
};

// Which records a win set.
struct NewRecords {
    bool time = false;
    bool score = false;
    bool moves = false;
    bool Any() const { return time || score || moves; }
    bool operator==(const NewRecords&) const = default;
};

namespace statistics {

// The counting rules, on the statistics of the game's mode.
void CountPlayed(ModeStatistics& stats);
NewRecords CountWin(ModeStatistics& stats, const WonGame& game);
void CountLossOrGivenUp(ModeStatistics& stats);

// The stored statistics of a mode (Easy or Hard; None reads as nothing and writes nothing).
ModeStatistics Load(Enums::ModeGame mode);
void Store(Enums::ModeGame mode, const ModeStatistics& stats);
// Every count and record of both modes back to none.
void Reset();

// The win banner's line for the records a win set ("" when none).
std::string RecordLine(const NewRecords& records);

}  // namespace statistics
