#pragma once
// The deal a page starts with. A saved game names its deal (its "deal" field), so a reload
// goes on with the game under its own number, and a link to another deal deals that one
// instead and lets the game in progress go.

#include <cstdint>
#include <optional>

#include "platform/document_store.h"

// The deal the stored game names; none when there is no game, it cannot be read (the game
// sets it aside itself) or it names no deal.
std::optional<uint64_t> DealOfStoredGame(const DocumentRead& read);

struct StartingDeal {
    uint64_t deal = 0;
    bool forgetSaved = false;  // a link asked for another deal than the saved game's
};

// The deal a page starts with: the saved game's when one is kept (it goes on), unless the
// address links to another deal; else the linked one; else the random one.
StartingDeal ChooseStartingDeal(std::optional<uint64_t> linked, bool haveSaved, std::optional<uint64_t> savedDeal,
                                uint64_t random);
