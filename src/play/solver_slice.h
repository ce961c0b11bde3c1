#pragma once
// SolverSlice: one frame's share of a search, bounded in tables and in time (see
// solver_budget.h). Several searches may share a slice, one after the other.

#include <chrono>
#include <cstdint>

#include "play/solver_budget.h"

namespace solver {
class Search;
}

namespace solving {

class SolverSlice {
public:
    explicit SolverSlice(const SliceLimit& limit);

    // Goes on with the search within what is left of the slice; true once it has ended.
    bool Continue(solver::Search& search);
    bool Spent() const;

private:
    uint64_t statesLeft_;
    std::chrono::steady_clock::time_point until_;
};

}  // namespace solving
