#pragma once
// How much work the game gives the solver, in one place. The unit is the table visited,
// the search's own step: the same table and budget always give the same answer, on any
// machine. A search runs in slices on the frame loop (the browser has no threads), so a
// slice is what one frame can spare; bench/solver_slice_bench measures one.

#include <cstdint>

namespace solving {

// The search for winnable deals, while the game is played or waits: a little each frame.
inline constexpr uint64_t kDealStatesPerFrame = 1'000;
// ...and more while a new game waits for its deal.
inline constexpr uint64_t kAwaitedDealStatesPerFrame = 4'000;
// A deal not shown winnable within this many tables is passed over for the next one.
inline constexpr uint32_t kDealCandidateStates = 20'000;
// Frames a new game waits past its opening for a winnable deal before it deals one that
// was not proven (it says so in the log).
inline constexpr int kLongestDealWaitFrames = 120;

// "Can I still win?": a slice each frame, and a budget of one second of such frames.
inline constexpr uint64_t kQuestionStatesPerFrame = 2'500;
inline constexpr int kQuestionFrames = 60;
inline constexpr uint32_t kQuestionStates = kQuestionStatesPerFrame * kQuestionFrames;

}  // namespace solving
