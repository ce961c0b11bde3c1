// Fuzzes the saved-game reader: for any bytes it answers a game or a reason, never
// crashes; a game it accepts is a table that can be (the table check finds nothing), and
// writing it and reading it back gives the same game.

#include "play/saved_game.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {
void Check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "saved_game_fuzz: %s\n", what);
    std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string problem;
    const std::optional<SavedGame> game = ParseSavedGame(bytes, problem);
    if (!game) {
        Check(!problem.empty(), "a refused text has no reason");
        return 0;
    }
    Check(CheckSavedTable(*game).empty(), "an accepted game describes a table that cannot be");
    std::string again;
    const std::optional<SavedGame> reread = ParseSavedGame(SavedGameToJson(*game), again);
    Check(reread.has_value(), "the writer wrote a text the reader refuses");
    Check(*reread == *game, "writing and reading back changed the game");
    return 0;
}
