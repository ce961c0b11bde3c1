/*
 * Deals the table of a seed, runs the solver on it once and prints the verdict as one line of
 * text.
 */
#include "app/solve_run.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "app/command_line.h"
#include "play/solver_table.h"
#include "solver/search.h"

int RunSolve(const AppOptions& options, std::ostream& out) {
    // Any mode other than "hard" is dealt and printed as Easy.
    const bool hard = options.solveMode == "hard";
    const uint64_t seed = options.solve.value_or(0);
    const solver::Table table = solving::DealOfSeed(seed, hard ? Enums::ModeGame::Hard : Enums::ModeGame::Easy);
    // The clock starts once the table is dealt, so the time covers the search alone.
    const auto started = std::chrono::steady_clock::now();
    const solver::Result result = solver::Solve(table);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();

    char time[32];
    std::snprintf(time, sizeof time, "%.1f ms", ms);
    out << "Deal " << seed << ", " << (hard ? "Hard" : "Easy") << ": ";
    switch (result.verdict) {
        case solver::Verdict::Winnable:
            out << "winnable, a win in " << result.moves.size() << " moves";
            break;
        case solver::Verdict::NotWinnable: out << "not winnable"; break;
        case solver::Verdict::TooCloseToCall: out << "too close to call (the search ran out of its budget)"; break;
        // Ends the line and returns here, so a refused table gets the reason from CheckTable and
        // no time or count of tables.
        case solver::Verdict::InvalidTable: out << "the table was refused: " << solver::CheckTable(table) << "\n"; return 1;
    }
    out << " (" << time << ", " << result.states << " tables searched)\n";
    return 0;
}
