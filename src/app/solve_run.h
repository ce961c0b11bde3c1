#pragma once
// quorvane --solve N --mode easy|hard: whether the deal of seed N can be won, the moves of
// the win found, and the time the search took. No window, no sound.

#include <ostream>

struct AppOptions;

// Prints the answer to out; 0 when the search answered, 1 when the table was refused.
int RunSolve(const AppOptions& options, std::ostream& out);
