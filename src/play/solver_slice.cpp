#include "play/solver_slice.h"

#include <algorithm>

#include "solver/search.h"

namespace solving {

namespace {
// Tables between two looks at the clock: at most a millisecond or so of work.
constexpr uint64_t kChunkStates = 128;
}  // namespace

SolverSlice::SolverSlice(const SliceLimit& limit)
    : statesLeft_(limit.states),
      until_(std::chrono::steady_clock::now() +
             std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(limit.seconds))) {}

bool SolverSlice::Spent() const { return statesLeft_ == 0 || std::chrono::steady_clock::now() >= until_; }

bool SolverSlice::Continue(solver::Search& search) {
    if (search.Done()) return true;
    while (!Spent()) {
        const uint64_t before = search.Outcome().states;
        const bool done = search.Continue(std::min(kChunkStates, statesLeft_));
        // Every chunk counts as some work, so the slice ends even if nothing is counted.
        const uint64_t used = std::max<uint64_t>(search.Outcome().states - before, 1);
        statesLeft_ -= std::min(statesLeft_, used);
        if (done) return true;
    }
    return false;
}

}  // namespace solving
