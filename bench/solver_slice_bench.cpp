// solver_slice_bench: what the game's use of the solver costs a frame, on one core.
//
//   solver_slice_bench [--deals N]
//
// 1. "Can I still win?": the time of one frame's slice (kQuestionSlice) over the
//    searches of N whole deals per mode (a deal, every card still to play, is the largest
//    search a game meets), and how many frames the answers took.
// 2. "Winnable deals only": the time of one frame's slice of the search for winnable deals,
//    at the rate of play and at the rate of a game waiting for its deal, and the frames a
//    search from nothing takes to find its first deal (N searches per mode, each from its
//    own seed), with the share found within the second after the tap on the mode.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "play/deal_search.h"
#include "play/solver_budget.h"
#include "play/solver_slice.h"
#include "play/solver_table.h"
#include "solver/search.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t i = std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size())));
    return values[i];
}

void PrintSpread(const char* what, const std::vector<double>& values, const char* unit) {
    std::printf("  %-44s median %7.2f  p90 %7.2f  p99 %7.2f  max %7.2f %s  (%zu)\n", what, Percentile(values, 0.5),
                Percentile(values, 0.9), Percentile(values, 0.99), Percentile(values, 1.0), unit, values.size());
}

const char* Name(Enums::ModeGame mode) { return mode == Enums::ModeGame::Hard ? "Hard" : "Easy"; }

void Question(Enums::ModeGame mode, int deals) {
    solver::Limits limits;
    limits.maxStates = solving::kQuestionStates;
    solver::Search search(limits);
    std::vector<double> sliceMs, frames;
    int answered = 0;
    for (int seed = 1; seed <= deals; ++seed) {
        search.Start(solving::DealOfSeed(static_cast<uint64_t>(seed), mode));
        int frame = 0;
        for (bool done = false; !done;) {
            const auto start = Clock::now();
            solving::SolverSlice slice(solving::kQuestionSlice);
            done = slice.Continue(search);
            sliceMs.push_back(Ms(Clock::now() - start));
            ++frame;
        }
        frames.push_back(frame);
        // The game stops waiting after a second of frames.
        if (frame <= 61 && search.Outcome().verdict != solver::Verdict::TooCloseToCall) ++answered;
    }
    std::printf("Can I still win?, %s, %d whole deals, slices of %llu tables or %.0f ms, budget %u tables:\n",
                Name(mode), deals, static_cast<unsigned long long>(solving::kQuestionSlice.states),
                solving::kQuestionSlice.seconds * 1000, solving::kQuestionStates);
    PrintSpread("one frame's slice", sliceMs, "ms");
    PrintSpread("frames to the answer", frames, "frames");
    std::printf("  answered yes or no: %.1f %%, too close to call: %.1f %%\n", 100.0 * answered / deals,
                100.0 * (deals - answered) / deals);
}

// Frames of `limit` slices a search from its seed takes to find its first deal.
int FramesToFirstDeal(uint64_t seed, Enums::ModeGame mode, const solving::SliceLimit& limit, std::vector<double>& sliceMs) {
    DealSearch search(seed);
    int frame = 0;
    for (std::optional<uint64_t> found; !found && frame < 100000; ++frame) {
        const auto start = Clock::now();
        solving::SolverSlice slice(limit);
        found = search.Step(mode, slice);
        sliceMs.push_back(Ms(Clock::now() - start));
    }
    return frame;
}

void Deals(Enums::ModeGame mode, int searches) {
    std::vector<double> playMs, awaitedMs, framesPlaying, framesAwaited;
    int withinASecond = 0;
    constexpr int kSecond = 60;
    for (int seed = 1; seed <= searches; ++seed) {
        // At the rate of play (behind the mode choice, during a game), and at the rate of a
        // game waiting for its deal, from the tap on the mode.
        const uint64_t from = static_cast<uint64_t>(seed) * 7919;
        framesPlaying.push_back(FramesToFirstDeal(from, mode, solving::kDealSlice, playMs));
        const int awaited = FramesToFirstDeal(from, mode, solving::kAwaitedDealSlice, awaitedMs);
        framesAwaited.push_back(awaited);
        if (awaited <= kSecond) ++withinASecond;
    }
    std::printf("Winnable deals only, %s, %d searches from nothing (a deal passed over after %u tables):\n",
                Name(mode), searches, solving::kDealCandidateStates);
    PrintSpread("one frame's slice, during play", playMs, "ms");
    PrintSpread("frames to the first deal, during play", framesPlaying, "frames");
    PrintSpread("one frame's slice, a game waiting", awaitedMs, "ms");
    PrintSpread("frames to the first deal, a game waiting", framesAwaited, "frames");
    std::printf("  found within the second after the tap: %.1f %%\n", 100.0 * withinASecond / searches);
}

}  // namespace

int main(int argc, char** argv) {
    int deals = 200;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--deals") == 0 && i + 1 < argc) deals = std::max(1, std::atoi(argv[++i]));
    for (Enums::ModeGame mode : {Enums::ModeGame::Easy, Enums::ModeGame::Hard}) Question(mode, deals);
    for (Enums::ModeGame mode : {Enums::ModeGame::Easy, Enums::ModeGame::Hard}) Deals(mode, deals);
    return 0;
}
