// quorvane --solve: the answer printed for a deal is the solver's answer for the deal that
// --seed gives, with the length of the win and the time taken.
#include "app/solve_run.cpp"  // NOLINT(bugprone-suspicious-include)

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(SolveRun, PrintsTheAnswerForTheDealOfTheSeed) {
    for (const char* mode : {"easy", "hard"}) {
        for (uint64_t seed : {1u, 2u}) {
            AppOptions options;
            options.solve = seed;
            options.solveMode = mode;
            std::ostringstream out;
            EXPECT_EQ(RunSolve(options, out), 0);
            const bool hard = std::string(mode) == "hard";
            const solver::Result expected =
                solver::Solve(solving::DealOfSeed(seed, hard ? Enums::ModeGame::Hard : Enums::ModeGame::Easy));
            const std::string text = out.str();
            EXPECT_EQ(text.rfind("Deal " + std::to_string(seed) + (hard ? ", Hard: " : ", Easy: "), 0), 0u) << text;
            if (expected.verdict == solver::Verdict::Winnable)
                EXPECT_NE(text.find("winnable, a win in " + std::to_string(expected.moves.size()) + " moves"),
                          std::string::npos)
                    << text;
            else if (expected.verdict == solver::Verdict::NotWinnable)
                EXPECT_NE(text.find("not winnable"), std::string::npos) << text;
            else
                EXPECT_NE(text.find("too close to call"), std::string::npos) << text;
            EXPECT_NE(text.find(" ms, "), std::string::npos) << text;
        }
    }
}

}  // namespace
