// The real program, killed without warning at random moments while it plays (as a phone's
// system ends a game in the background): every run leaves a saved game that loads and is
// a table the player had, and the next run goes on from it. The program plays by itself
// (--autoplay-log) and logs every saved game before it keeps it.

#ifdef QUORVANE_PROGRAM

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "play/saved_game.h"
#include "support/platform/temp_dir.h"

namespace {

constexpr const char* kSavedName = "saved-game.json";

int Runs() {
    const char* asked = std::getenv("QUORVANE_KILL_RUNS");
    return asked ? std::max(1, std::atoi(asked)) : 6;
}

// The texts of the log's lines for the saved game.
std::set<std::string> LoggedTexts(const std::string& log) {
    std::set<std::string> texts;
    std::ifstream in(log);
    const std::string prefix = std::string(kSavedName) + " ";
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0) texts.insert(line.substr(prefix.size()));
    return texts;
}

size_t LogSize(const std::string& log) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(log, ec);
    return ec ? 0 : static_cast<size_t>(size);
}

pid_t StartProgram(const TempDir& home, const std::string& log, uint64_t seed) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    setenv("XDG_CONFIG_HOME", home.Path().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::string seedText = std::to_string(seed);
    execl(QUORVANE_PROGRAM, QUORVANE_PROGRAM, "--autoplay-log", log.c_str(), "--seed", seedText.c_str(), "--mute",
          "--size", "640x400", "--software-renderer", static_cast<char*>(nullptr));
    _exit(127);
}

}  // namespace

TEST(KilledProgram, EveryKillLeavesASavedGameThatLoadsAndWasATableThePlayerHad) {
    TempDir home;
    const std::string log = home.File("autoplay.log");
    const std::string saved = home.File(std::string("quorvane/") + kSavedName);
    std::mt19937 random(20261224);
    // Start-up draws the art for a few seconds: each kill falls at a random moment of the
    // play after the run's first save.
    std::uniform_int_distribution<int> killAfterMs(0, 2500);
    constexpr auto kStartLimit = std::chrono::seconds(90);
    int runsWithAGame = 0;
    for (int run = 0; run < Runs(); ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const size_t savesBefore = LogSize(log);
        const pid_t pid = StartProgram(home, log, 100 + run);
        ASSERT_GT(pid, 0);
        int status = 0;
        const auto start = std::chrono::steady_clock::now();
        while (LogSize(log) == savesBefore && std::chrono::steady_clock::now() - start < kStartLimit &&
               waitpid(pid, &status, WNOHANG) == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::this_thread::sleep_for(std::chrono::milliseconds(killAfterMs(random)));
        const bool stillRunning = waitpid(pid, &status, WNOHANG) == 0;
        kill(pid, SIGKILL);
        if (!stillRunning) {
            ADD_FAILURE() << "the program ended by itself, status " << status;
            continue;
        }
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status));

        if (!std::filesystem::exists(saved)) continue;  // between a lost game and the next deal
        ++runsWithAGame;
        const std::string text = TempDir::ReadFile(saved);
        std::string problem;
        EXPECT_TRUE(ParseSavedGame(text, problem)) << problem;
        EXPECT_EQ(LoggedTexts(log).count(text), 1u) << "the saved game is no table the player had";
        EXPECT_FALSE(std::filesystem::exists(saved + ".damaged")) << "a run found its saved game damaged";
    }
    // A game lost and given up by the player removes the file until the next deal is in play.
    EXPECT_GE(runsWithAGame, Runs() / 2) << "too few runs left a game to look at";
}

#endif
