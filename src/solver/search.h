#pragma once
// The search: decides whether a table can be played out to a win under the game's rules,
// knowing every card, and gives the moves of a win when there is one.
//
// A depth-first search over whole tables with an explicit stack, so it can stop after any
// number of tables and go on later (the browser build runs it in slices across frames).
// Tables already seen are kept in a transposition table of 64-bit keys. Its memory is set
// by the budget and allocated before the search runs: nothing is allocated per table.
//
// Deterministic: the same table and budget always give the same answer and moves.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "solver/table.h"

namespace solver {

enum class Verdict : uint8_t {
    Winnable,       // moves holds a win
    NotWinnable,    // every line of play was followed to its end
    TooCloseToCall, // the budget ran out first
    InvalidTable,   // CheckTable refused the table
};

struct Limits {
    // Distinct tables the search may visit before it gives up.
    uint32_t maxStates = 6'000'000;
    // Tables the search keeps as seen at most: three quarters of 2^22 keys of 8 bytes, so
    // that its array of them stays at 32 MB. Past that a new table takes the place of one
    // whose search ended within a few tables; a table forgotten is searched again if it
    // comes again. With three cards a turn the one-card search keeps its own: at the
    // default budget the two hold 57 MB at most, but a budget several times larger lets
    // both reach their ceilings (80 MB while one doubles).
    uint32_t maxKeptStates = 3 << 20;
    // The game ends a game as lost when the stock is empty and its own test finds no move
    // (it looks for fewer moves than the rules allow). On: lines of play through such a
    // table count as lost, as they would in the game. Off: the plain rules of patience.
    bool gameEndsWhenNoMoveSeen = true;
    // Tables in the shortest round: after each round the search starts again from the
    // table it was given, its moves in another order, keeping what it has proved lost.
    // Rounds are mostly this short, some longer (0: one round only).
    uint32_t roundStates = 100;
    // Tables where some face-down card can never be turned, some talon card never leave
    // the talon, or some card never leave its place (looked at where a card was turned or
    // left the talon), are lost without a look further. Off only to check those proofs.
    bool quickLossProofs = true;
    // With three cards a turn, the same table is searched alongside with one card a turn
    // under the plain rules, sharing the budget: taps of one card reach every
    // position taps of three do, so every line of play with three is one with one, and a
    // table lost with one card a turn is lost with three. That loss is often far quicker
    // to show (the talon is free in any order there). Once that search wins, it starts
    // again where a talon card may be taken only when turns of three could ever show it
    // (talon_turns.h): still looser than three cards a turn, and often lost where one card
    // a turn wins. Off only to check the search alone.
    bool oneCardTurnProof = true;
    // The search and its one-card twin take turns, the search first with this many tables
    // (so that the many tables won within a few hundred cost no more than alone), then the
    // twin with sixteen times as many (eight times, with the three-card reach).
    uint32_t turnStates = 1000;
};

struct Result {
    Verdict verdict = Verdict::TooCloseToCall;
    std::vector<Move> moves;  // a win, one stock tap at a time; empty unless Winnable
    uint64_t states = 0;      // distinct tables visited (those of the one-card search too)
    size_t memoryBytes = 0;   // the search's tables at their largest
};

class Search {
public:
    explicit Search(const Limits& limits = {});
    ~Search();
    Search(const Search&) = delete;
    Search& operator=(const Search&) = delete;

    // Starts a new search of the table (the tables of the last one are reused).
    void Start(const Table& table);
    // Visits up to `states` more tables; true once the answer is known.
    bool Continue(uint64_t states);
    bool Done() const;
    const Result& Outcome() const;

    // Start and Continue to the end.
    const Result& Run(const Table& table);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// One search with its own tables.
Result Solve(const Table& table, const Limits& limits = {});

}  // namespace solver
