#include "play/deal_search.h"

#include <algorithm>

#include "core/contains.h"
#include "play/solver_budget.h"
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

std::optional<uint64_t> DealSearch::Step(Enums::ModeGame mode, uint64_t states) {
    if (mode != Enums::ModeGame::Easy && mode != Enums::ModeGame::Hard) return std::nullopt;
    if (mode != mode_ || deal_ == 0) Next(mode);
    uint64_t left = states;
    while (left > 0) {
        const uint64_t before = search_->Outcome().states;
        if (!search_->Continue(left)) break;  // the slice is spent
        // What is left of the slice goes to the next deal; every deal counts as some work.
        const uint64_t used = search_->Outcome().states - before;
        left -= std::min(left, std::max<uint64_t>(used, 1));
        const bool won = search_->Outcome().verdict == solver::Verdict::Winnable;
        const uint64_t deal = deal_;
        Next(mode);
        if (won) return deal;
    }
    return std::nullopt;
}
