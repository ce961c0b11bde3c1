#include "support/game/soak_seed.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

int SoakGamesFromEnvironment(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && std::atoi(v) > 0 ? std::atoi(v) : fallback;
}

uint64_t SoakSeedOffset() {
    const char* v = std::getenv("QUORVANE_SOAK_SEED");
    if (!v || !*v) return 0;
    errno = 0;
    char* end = nullptr;
    const unsigned long long offset = std::strtoull(v, &end, 10);
    // Nonsense is refused loudly rather than quietly playing the default games.
    if (errno != 0 || *end != '\0' || *v == '-') {
        std::fprintf(stderr, "QUORVANE_SOAK_SEED must be a whole number, not \"%s\"\n", v);
        std::abort();
    }
    // Game numbers are added to it: keep the sum far from overflow.
    return offset % (uint64_t{1} << 48);
}

std::string SoakReplayHint(uint64_t game) {
    return "QUORVANE_SOAK_SEED=" + std::to_string(game) +
           " QUORVANE_SOAK_GAMES=1 build/tests/game_tests --gtest_filter='Shards/SoakShard.*/0'";
}
