#pragma once
// A second, plain model of the game's rules for checking the solver: the stock and the
// waste as the game keeps them, one tap at a time, every legal move, no shortcut. Slow and
// simple on purpose; it shares no code with the solver.

#include <array>
#include <string>
#include <vector>

#include "solver/table.h"

namespace reference {

struct Game {
    std::array<std::vector<solver::Card>, solver::kPiles> piles;  // bottom first
    std::array<int, solver::kPiles> down{};
    std::array<int, solver::kSuits> found{};
    std::vector<solver::Card> stock;  // bottom first; the last is turned next
    std::vector<solver::Card> waste;  // bottom first; the last is in play
    int draw = 1;
    bool lost = false;  // the game's own lose check ended it
    bool gameEndsWhenNoMoveSeen = true;

    static Game From(const solver::Table& table, bool gameEndsWhenNoMoveSeen = true);
    bool Won() const;
    int CardsLeft() const;
    // Makes a move as the game would; false, with the reason, when the game refuses it.
    bool Play(const solver::Move& move, std::string& why);
    std::vector<solver::Move> LegalMoves() const;
    std::string Key() const;
};

// Every line of play, no pruning; false when no line wins. Gives up (sets exhausted) after
// maxStates distinct tables.
bool WinnableByExhaustiveSearch(const solver::Table& table, bool gameEndsWhenNoMoveSeen, size_t maxStates,
                                bool& exhausted);

// Plays the moves from the table; empty when they end in the game's win, else what went wrong.
std::string CheckSolution(const solver::Table& table, const std::vector<solver::Move>& moves,
                          bool gameEndsWhenNoMoveSeen = true);

}  // namespace reference
