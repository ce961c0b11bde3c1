/*
 * Tops up each mode's list of solved deals, held through Contains, and hands deals out from the
 * front. Wake starts a single routine, TopUp, which asks NeededMode before every search step and
 * ends once the answer is None. TakeDeal shortens a list and Await changes which mode comes first,
 * so both call Wake to restart a search that has ended; one still running picks the change up on
 * its next pass.
 */
#include "play/winnable_deals.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/contains.h"
#include "core/log_game.h"
#include "platform/engine.h"
#include "play/solver_slice.h"

namespace {
constexpr Enums::ModeGame kModes[] = {Enums::ModeGame::Easy, Enums::ModeGame::Hard};
}  // namespace

WinnableDeals::WinnableDeals() : slice(solving::kDealSlice), awaitedSlice(solving::kAwaitedDealSlice) {}

void WinnableDeals::Start() { Wake(); }

void WinnableDeals::Wake() {
    if (GetEngine().Routines().IsRunning(topUp_) || NeededMode() == Enums::ModeGame::None) return;
    topUp_ = StartRoutine(TopUp());
}

bool WinnableDeals::TakeAskedDeal() {
    // The first call uses up the answer even when no deal was asked for.
    if (firstTaken_) return false;
    firstTaken_ = true;
    return firstDealAsked;
}

void WinnableDeals::Await(Enums::ModeGame mode) {
    awaited_ = mode;
    Wake();
}

Enums::ModeGame WinnableDeals::NeededMode() const {
    if (!Contains::IsWinnableDealsOnly()) return Enums::ModeGame::None;
    if (awaited_ != Enums::ModeGame::None && Contains::WinnableDeals(awaited_).empty()) return awaited_;
    // Otherwise the mode with the fewest ready, Easy first.
    Enums::ModeGame needed = Enums::ModeGame::None;
    // Starting from the target count means a full list is never chosen. The strict comparison
    // gives a tie to Easy: with a target of 3, counts of 2 and 2 choose Easy, 2 and 1 choose Hard.
    size_t fewest = Contains::KeptWinnableDeals;
    for (Enums::ModeGame mode : kModes) {
        const size_t ready = Contains::WinnableDeals(mode).size();
        if (ready < fewest) {
            fewest = ready;
            needed = mode;
        }
    }
    return needed;
}

std::optional<uint64_t> WinnableDeals::TakeDeal(Enums::ModeGame mode) {
    std::vector<uint64_t> ready = Contains::WinnableDeals(mode);
    if (ready.empty()) return std::nullopt;
    const uint64_t deal = ready.front();
    ready.erase(ready.begin());
    Contains::SetWinnableDeals(mode, ready);
    // The wait ends only once a deal is handed out; the early return on an empty list leaves it
    // standing.
    if (awaited_ == mode) awaited_ = Enums::ModeGame::None;
    Wake();
    return deal;
}

void WinnableDeals::Keep(Enums::ModeGame mode, uint64_t deal) {
    std::vector<uint64_t> ready = Contains::WinnableDeals(mode);
    // A repeated deal is dropped, so the list stays short and TopUp goes on searching.
    if (ready.size() >= Contains::KeptWinnableDeals || std::find(ready.begin(), ready.end(), deal) != ready.end()) return;
    ready.push_back(deal);
    Contains::SetWinnableDeals(mode, ready);
    LogGame::DebugLog("Deal " + std::to_string(deal) + " can be won in " +
                      (mode == Enums::ModeGame::Hard ? "Hard" : "Easy") + ": kept for a new game");
}

TimedRoutine WinnableDeals::TopUp() {
    for (Enums::ModeGame mode = NeededMode(); mode != Enums::ModeGame::None; mode = NeededMode()) {
        // Made on first need: with the switch off the search costs nothing.
        if (!search_) search_ = std::make_unique<DealSearch>(searchSeed);
        solving::SolverSlice frame(mode == awaited_ ? awaitedSlice : slice);
        if (const std::optional<uint64_t> deal = search_->Step(mode, frame)) Keep(mode, *deal);
        co_await WaitFrame();
    }
}
