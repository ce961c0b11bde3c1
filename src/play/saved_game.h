#pragma once
// SavedGame: a game in progress as it is kept between runs: the mode, every pile's cards
// with their faces, the score, the moves, the clock and the undo history. Written as
// versioned JSON; read back only when it describes a table this game can show.
//
// The file (README: "The saved game"):
//   {"version": 1, "mode": "Easy"|"Hard",
//    "tableau": [["#5C", "7H"], ...7 piles], "foundations": [["AH", "2H"], ...4 piles],
//    "stock": ["#3D", ...], "waste": ["9C", ...],       bottom card first, "#" face down
//    "score": 0, "moves": 0, "clock": [hours, minutes, seconds],
//    "undo": [[record, ...], ...]}                       oldest group first
// A record names its card and what the undo puts back: {"card": "7H", "tableau": 0-6 or
// -1, "foundation": 0-3 or -1, "onStock": bool, "onWaste": bool, "score": n,
// "faceUp": bool, "position": [x, y, z], "carried": ["6S", ...] (absent: none)}.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/enums.h"
#include "platform/vec3.h"

struct SavedRecord {
    std::string card;
    Enums::CardPlayingEnums holderPlay = Enums::CardPlayingEnums::None;
    Enums::ResultManager holderResult = Enums::ResultManager::None;
    bool isCardOnHint = false;
    bool isOnShowerCard = false;
    int score = 0;
    bool isCardUnlock = false;
    Vec3 position;
    std::optional<std::vector<std::string>> cardsFollow;
    bool operator==(const SavedRecord&) const = default;
};

struct SavedGame {
    static constexpr int kVersion = 1;

    Enums::ModeGame mode = Enums::ModeGame::Easy;
    // Piles bottom card first; a face-down card's name starts with '#'.
    std::array<std::vector<std::string>, 7> tableau;
    std::array<std::vector<std::string>, 4> foundations;
    std::vector<std::string> stock;
    std::vector<std::string> waste;
    int score = 0;
    int moves = 0;
    int hour = 0, minute = 0, second = 0;
    uint64_t deal = 0;  // the deal's number; 0: unknown (files written before it was kept)
    std::vector<std::vector<SavedRecord>> undo;  // oldest group first

    bool operator==(const SavedGame&) const = default;
};

std::string SavedGameToJson(const SavedGame& game);

// The saved game the text holds, or nothing with the reason in `problem`: not JSON, a
// newer or unknown version, a missing or odd field, or a table that cannot be (a card
// twice or missing, a foundation out of order, a face-down card on a face-up one, a
// tableau run out of order, an undo record naming no card).
std::optional<SavedGame> ParseSavedGame(std::string_view text, std::string& problem);

// Why the table cannot be, or an empty string.
std::string CheckSavedTable(const SavedGame& game);
