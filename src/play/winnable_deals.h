#pragma once
// WinnableDeals: with "Winnable deals only" on, keeps a few deals that the solver has
// shown winnable ready for each mode, so that a new game deals one at once. They are kept
// with the settings (a deal number each), so the next run has them too; a search in
// slices on the frame loop tops them up while the game is played or waits. A new game
// waiting for its deal is served first, with more work each frame.
//
// Lives across scene replacements: the first copy built keeps what the run was started
// with (the deal the player asked for, the seed of the search).

#include <cstdint>
#include <memory>
#include <optional>

#include "core/enums.h"
#include "core/singleton.h"
#include "play/deal_search.h"
#include "play/solver_budget.h"
#include "platform/timed_routine.h"

class WinnableDeals : public Singleton<WinnableDeals> {
public:
    // The player asked for the run's first deal (--seed, a link): it is dealt as it is.
    bool firstDealAsked = false;
    // Where the search draws the deals it tries from (the app's seed: a new run tries
    // other deals; a test's seed: the same ones).
    uint64_t searchSeed = 1;
    // The search's slice a frame, and while a new game waits (tests stop it, or give it
    // all the time it needs so that only the tables count).
    solving::SliceLimit slice;
    solving::SliceLimit awaitedSlice;

    WinnableDeals();

    void Start() override;
    // Starts the search when some mode has fewer deals ready than are kept (and the switch
    // is on); it stops by itself once every mode has its deals. Nothing runs otherwise.
    void Wake();

    // True once: for the first game of the run, when the player asked for its deal.
    bool TakeAskedDeal();
    // A new game in this mode waits for its deal: that mode is looked for first.
    void Await(Enums::ModeGame mode);
    // A winnable deal of this mode, taken off the ones kept; none when none is ready.
    std::optional<uint64_t> TakeDeal(Enums::ModeGame mode);
    // The mode whose deals are being looked for now; None while none is needed.
    Enums::ModeGame NeededMode() const;

private:
    TimedRoutine TopUp();
    void Keep(Enums::ModeGame mode, uint64_t deal);

    std::unique_ptr<DealSearch> search_;
    Enums::ModeGame awaited_ = Enums::ModeGame::None;
    bool firstTaken_ = false;
    RoutineHandle topUp_;
};
