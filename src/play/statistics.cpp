/*
 * Keeps the figures of each mode and applies the rules that change them. The counting functions
 * work purely on a ModeStatistics in memory; a caller loads one, counts into it and stores it
 * again. Load and Store walk a table per mode that ties each field to its accessors on Contains,
 * so both handle the same set of figures.
 */
#include "play/statistics.h"

#include <vector>

#include "core/contains.h"

// The 100LL makes the product long long, so a large win count cannot overflow int. The division
// drops the fraction: 2 won of 3 played give 66.
int ModeStatistics::WinRate() const { return played > 0 ? static_cast<int>(100LL * won / played) : 0; }

namespace statistics {

namespace {

// Where each figure of a mode is stored: its accessors on Contains.
struct IntKey {
    // A pointer to member: it names the field without an object, and s.*k.field reaches it in a
    // given one.
    int ModeStatistics::*field;
    int (*get)();
    void (*set)(int);
};
struct FloatKey {
    float ModeStatistics::*field;
    float (*get)();
    void (*set)(float);
};
// The sizes must match the rows below. A row left out would hold null pointers, which Load would
// then call.
struct ModeKeys {
    IntKey ints[6];
    FloatKey floats[2];
};

using C = Contains;
using M = ModeStatistics;
// Each row must pair a field with its own getter and setter; the order of the rows does not matter
// to the loops.
constexpr ModeKeys kEasy = {
    {{&M::played, &C::GamesPlayedOnEasy, &C::SetGamesPlayedOnEasy},
     {&M::won, &C::GamesWonOnEasy, &C::SetGamesWonOnEasy},
     {&M::streak, &C::StreakOnEasy, &C::SetStreakOnEasy},
     {&M::bestStreak, &C::BestStreakOnEasy, &C::SetBestStreakOnEasy},
     {&M::bestScore, &C::BestScoreOnEasy, &C::SetBestScoreOnEasy},
     {&M::fewestMoves, &C::BestMovesOnEasy, &C::SetBestMovesOnEasy}},
    {{&M::bestTime, &C::BestTimeOnEasy, &C::SetBestTimeOnEasy},
     {&M::totalTime, &C::TotalTimeOnEasy, &C::SetTotalTimeOnEasy}}};
constexpr ModeKeys kHard = {
    {{&M::played, &C::GamesPlayedOnHard, &C::SetGamesPlayedOnHard},
     {&M::won, &C::GamesWonOnHard, &C::SetGamesWonOnHard},
     {&M::streak, &C::StreakOnHard, &C::SetStreakOnHard},
     {&M::bestStreak, &C::BestStreakOnHard, &C::SetBestStreakOnHard},
     {&M::bestScore, &C::BestScoreOnHard, &C::SetBestScoreOnHard},
     {&M::fewestMoves, &C::BestMoveOnHard, &C::SetBestMoveOnHard}},
    {{&M::bestTime, &C::BestTimeOnHard, &C::SetBestTimeOnHard},
     {&M::totalTime, &C::TotalTimeOnHard, &C::SetTotalTimeOnHard}}};

// Null for a mode without stored figures; Load then returns zeros and Store does nothing.
const ModeKeys* KeysOf(Enums::ModeGame mode) {
    if (mode == Enums::ModeGame::Easy) return &kEasy;
    if (mode == Enums::ModeGame::Hard) return &kHard;
    return nullptr;
}

}  // namespace

void CountPlayed(ModeStatistics& stats) { ++stats.played; }

// Does not touch played: the game must be counted there separately, or the win rate comes out too
// high.
NewRecords CountWin(ModeStatistics& stats, const WonGame& game) {
    ++stats.won;
    ++stats.streak;
    if (stats.streak > stats.bestStreak) stats.bestStreak = stats.streak;
    NewRecords records;
    // A first win sets every record: there was none to beat.
    if (game.seconds > 0 && (stats.bestTime <= 0 || game.seconds < stats.bestTime)) {
        stats.bestTime = game.seconds;
        records.time = true;
    }
    // Only a higher score counts; equalling the best sets no record. Time and moves are just as
    // strict, in the other direction.
    if (game.score > stats.bestScore) {
        stats.bestScore = game.score;
        records.score = true;
    }
    if (game.moves > 0 && (stats.fewestMoves <= 0 || game.moves < stats.fewestMoves)) {
        stats.fewestMoves = game.moves;
        records.moves = true;
    }
    return records;
}

// Only the current streak ends; bestStreak keeps the longest one reached.
void CountLossOrGivenUp(ModeStatistics& stats) { stats.streak = 0; }

ModeStatistics Load(Enums::ModeGame mode) {
    ModeStatistics s;
    const ModeKeys* keys = KeysOf(mode);
    if (!keys) return s;
    for (const IntKey& k : keys->ints) s.*k.field = k.get();
    for (const FloatKey& k : keys->floats) s.*k.field = k.get();
    return s;
}

void Store(Enums::ModeGame mode, const ModeStatistics& s) {
    const ModeKeys* keys = KeysOf(mode);
    if (!keys) return;
    // Each change is a write of the settings file: only the figures that changed are set
    // (a missing key already reads as 0).
    for (const IntKey& k : keys->ints)
        if (k.get() != s.*k.field) k.set(s.*k.field);
    for (const FloatKey& k : keys->floats)
        if (k.get() != s.*k.field) k.set(s.*k.field);
}

// A default ModeStatistics is all zeros, and Store writes just the figures that are not zero yet.
void Reset() {
    Store(Enums::ModeGame::Easy, {});
    Store(Enums::ModeGame::Hard, {});
}

std::string RecordLine(const NewRecords& records) {
    std::vector<const char*> parts;
    if (records.time) parts.push_back("best time");
    if (records.score) parts.push_back("best score");
    if (records.moves) parts.push_back("fewest moves");
    if (parts.empty()) return {};
    std::string line = "New record: ";
    for (size_t i = 0; i < parts.size(); ++i) {
        // The last part is joined with "and", those between with a comma: all three give "New
        // record: best time, best score and fewest moves".
        if (i > 0) line += i + 1 == parts.size() ? " and " : ", ";
        line += parts[i];
    }
    return line;
}

}  // namespace statistics
