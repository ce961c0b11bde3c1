#include "play/deal_search.h"

#include "core/contains.h"
#include "play/solver_budget.h"
#include "play/solver_slice.h"
#include "play/solver_table.h"
#include "solver/search.h"

namespace {
solver::Limits CandidateLimits() {
    solver::Limits limits;
    limits.maxStates = solving::kDealCandidateStates;
    return limits;
}
}  // namespace

DealSearch::DealSearch(uint64_t seed) : candidates_(seed), search_(std::make_unique<solver::Search>(CandidateLimits())) {}

DealSearch::~DealSearch() = default;

void DealSearch::Next(Enums::ModeGame mode) {
    mode_ = mode;
    // Two draws of 32 bits cover every deal number evenly enough.
    const uint64_t draw = (static_cast<uint64_t>(candidates_.Next()) << 32) | candidates_.Next();
    deal_ = draw % Contains::MaxDeal + 1;
    ++tried_;
    search_->Start(solving::DealOfSeed(deal_, mode));
}

std::optional<uint64_t> DealSearch::Step(Enums::ModeGame mode, solving::SolverSlice& slice) {
    if (mode != Enums::ModeGame::Easy && mode != Enums::ModeGame::Hard) return std::nullopt;
    if (mode != mode_ || deal_ == 0) Next(mode);
    // What is left of the slice after a deal is settled goes to the next one.
    while (!slice.Spent()) {
        if (!slice.Continue(*search_)) break;
        const bool won = search_->Outcome().verdict == solver::Verdict::Winnable;
        const uint64_t deal = deal_;
        Next(mode);
        if (won) return deal;
    }
    return std::nullopt;
}
