#pragma once
// How much work the game gives the solver, in one place. A search runs in slices on the
// frame loop (the browser has no threads): each frame it goes on until it has visited the
// slice's tables or used the slice's time, whichever comes first, so a slow machine or a
// hard table never holds a frame up. Budgets are counted in tables visited, the search's
// own unit: the same table and budget give the same answer on any machine.
// bench/solver_slice_bench measures what a slice costs.

#include <cstdint>

namespace solving {

struct SliceLimit {
    uint64_t states;  // tables visited at most in one frame
    double seconds;   // time spent at most in one frame
};

// The search for winnable deals, while the game is played or waits...
inline constexpr SliceLimit kDealSlice{1'000, 0.002};
// ...and while a new game waits for its deal.
inline constexpr SliceLimit kAwaitedDealSlice{4'000, 0.006};
// A deal not shown winnable within this many tables is passed over for the next one.
inline constexpr uint32_t kDealCandidateStates = 20'000;
// Frames a new game waits past its opening for a winnable deal before it deals one that
// was not proven (it says so in the log).
inline constexpr int kLongestDealWaitFrames = 120;

// "Can I still win?": a slice a frame, a budget of tables, and an answer within a second
// of frames in any case ("Too close to call" when the search has not ended by then).
inline constexpr SliceLimit kQuestionSlice{4'000, 0.006};
inline constexpr uint32_t kQuestionStates = 240'000;
inline constexpr float kQuestionSeconds = 1.0f;

}  // namespace solving
