#pragma once
// DealSearch: looks for deals that can be won, in slices. It draws deal numbers from a
// seeded source of its own and asks the solver about each in turn; a deal the solver
// cannot settle within kDealCandidateStates is passed over. Deterministic: the same seed
// and the same modes asked for give the same deals.

#include <cstdint>
#include <memory>
#include <optional>

#include "core/enums.h"
#include "platform/random.h"

namespace solver {
class Search;
}
namespace solving {
class SolverSlice;
}

class DealSearch {
public:
    explicit DealSearch(uint64_t seed);
    ~DealSearch();
    DealSearch(const DealSearch&) = delete;
    DealSearch& operator=(const DealSearch&) = delete;

    // Searches for a winnable deal in `mode` within the slice; the deal number once one is
    // shown winnable. A change of mode drops the deal being looked at.
    std::optional<uint64_t> Step(Enums::ModeGame mode, solving::SolverSlice& slice);

    uint64_t DealsTried() const { return tried_; }

private:
    void Next(Enums::ModeGame mode);

    Random candidates_;
    std::unique_ptr<solver::Search> search_;
    Enums::ModeGame mode_ = Enums::ModeGame::None;
    uint64_t deal_ = 0;
    uint64_t tried_ = 0;
};
