// How long "Can I still win?" takes on the tables of real games. Deals are played to their
// end by following the game's own hints, through the real gestures on the game's table (the
// tests' game driver); before each action the question is asked about the table as it
// stands, and the search runs with the question's own budget, to its end, on one core.
//   build/bench/still_win_bench [--deals N] [--first SEED] [--mode easy|hard|both]
//
// In the game the search runs in slices of a frame (solver_budget.h): an answer whose
// search takes less than one slice comes in the frame of the tap; a longer one takes a
// frame per slice, up to the second the question has.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "play/solver_budget.h"
#include "play/solver_table.h"
#include "solver/search.h"
#include "support/game/game_driver.h"
#include "support/game/test_table.h"

namespace {

struct Options {
    int deals = 100;
    uint64_t first = 1;
    bool easy = true, hard = true;
};

struct Asked {
    double ms = 0;
    uint64_t states = 0;
    solver::Verdict verdict = solver::Verdict::TooCloseToCall;
};

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(p * static_cast<double>(v.size() - 1))];
}

// Plays one deal by the hints and asks the question before every action.
void PlayAndAsk(uint64_t seed, bool hard, solver::Search& search, std::vector<Asked>& out) {
    Engine engine;
    const Log::PrintLevelScope quiet(LogLevel::Error);
    TableOptions options;
    options.seed = seed;
    TestTable table(engine, options);
    GameDriver driver(engine);
    if (!driver.StartPlaying(hard)) return;
    constexpr int kMostActions = 1500;
    for (int action = 0; action < kMostActions; ++action) {
        driver.RunUntil([] { return GameDriver::IsOver() || (GameDriver::IsPlaying() && GameDriver::NothingFlies()); }, 10);
        if (GameDriver::IsOver() || !GameDriver::IsPlaying()) break;
        const solver::Table asked = solving::TableOfGame();
        const auto start = std::chrono::steady_clock::now();
        const solver::Result& r = search.Run(asked);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        out.push_back({ms, r.states, r.verdict});
        const GameDriver::HintStep step = driver.FollowHint();
        if (step == GameDriver::HintStep::Ended || step == GameDriver::HintStep::Stuck) break;
    }
}

void Report(const char* mode, const std::vector<Asked>& asked, int deals) {
    std::vector<double> ms;
    size_t yes = 0, no = 0, open = 0, under100 = 0, oneSlice = 0, inGame100 = 0, inGameSecond = 0;
    for (const Asked& a : asked) {
        // The frames the game needs for it, a slice each, at 60 frames a second.
        const double slices = std::max(std::ceil(static_cast<double>(a.states) / static_cast<double>(solving::kQuestionSlice.states)),
                                       std::ceil(a.ms / (solving::kQuestionSlice.seconds * 1000)));
        const double answerMs = (std::max(1.0, slices) - 1) * 1000.0 / 60.0;
        inGame100 += answerMs < 100;
        inGameSecond += answerMs <= solving::kQuestionSeconds * 1000;
        ms.push_back(a.ms);
        yes += a.verdict == solver::Verdict::Winnable;
        no += a.verdict == solver::Verdict::NotWinnable;
        open += a.verdict == solver::Verdict::TooCloseToCall;
        under100 += a.ms < 100;
        oneSlice += a.states <= solving::kQuestionSlice.states && a.ms <= solving::kQuestionSlice.seconds * 1000;
    }
    const double n = static_cast<double>(std::max<size_t>(1, asked.size()));
    std::printf("%s: %zu tables from %d deals played by the hints\n", mode, asked.size(), deals);
    std::printf("  answers: yes %.1f %%, no %.1f %%, too close to call %.2f %%\n", 100 * yes / n, 100 * no / n,
                100 * open / n);
    std::printf("  search time: median %.2f ms, 90th %.2f ms, 99th %.1f ms, maximum %.1f ms\n", Percentile(ms, 0.5),
                Percentile(ms, 0.9), Percentile(ms, 0.99), ms.empty() ? 0.0 : *std::max_element(ms.begin(), ms.end()));
    std::printf("  under 100 ms: %.2f %% of the tables; within one frame's slice (answered in the tap's frame): %.1f %%\n",
                100 * under100 / n, 100 * oneSlice / n);
    std::printf("  in the game, a slice a frame at 60 frames a second: answered within 100 ms for %.1f %%, within its second for %.2f %%\n",
                100 * inGame100 / n, 100 * inGameSecond / n);
}

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (arg == "--deals" && value) {
            o.deals = std::atoi(value), ++i;
        } else if (arg == "--first" && value) {
            o.first = std::strtoull(value, nullptr, 10), ++i;
        } else if (arg == "--mode" && value) {
            o.easy = std::strcmp(value, "hard") != 0;
            o.hard = std::strcmp(value, "easy") != 0;
            ++i;
        } else {
            return false;
        }
    }
    return o.deals > 0;
}
}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!Parse(argc, argv, o)) {
        std::fprintf(stderr, "usage: still_win_bench [--deals N] [--first SEED] [--mode easy|hard|both]\n");
        return 2;
    }
    // The question's own limits: its budget of tables and the game's lose check.
    solver::Limits limits;
    limits.maxStates = solving::kQuestionStates;
    limits.gameEndsWhenNoMoveSeen = true;
    solver::Search search(limits);
    for (const bool hard : {false, true}) {
        if ((hard && !o.hard) || (!hard && !o.easy)) continue;
        std::vector<Asked> asked;
        for (int d = 0; d < o.deals; ++d) PlayAndAsk(o.first + static_cast<uint64_t>(d), hard, search, asked);
        Report(hard ? "Hard" : "Easy", asked, o.deals);
    }
    return 0;
}
