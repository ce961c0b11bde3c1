#pragma once
// The number of a deal. It seeds the deal's own shuffle, so one number deals one game on
// every machine: --seed N on the desktop, #deal=N in the browser, the solver's DealOfSeed.
// The first deal takes the number the program was started with; every later one (a
// restart, the banner's new game) draws a number of its own from the engine's random
// source. DealBook::Begin is the one place a deal's number is chosen.

#include <cstdint>
#include <functional>
#include <optional>

#include "core/contains.h"

class Random;

struct DealBook {
    // Numbers drawn for later deals lie in 1..kDrawnMax, as the app's own first numbers.
    static constexpr uint64_t kDrawnMax = Contains::MaxDeal;

    // The number the first deal takes; none: the engine's random source as it stands deals
    // it, and its number is unknown (0).
    std::optional<uint64_t> first;
    // The deal on the table; 0 when its number is unknown.
    uint64_t current = 0;
    bool anyDealt = false;

    // The number of the deal about to be shuffled; seeds `random` with it, so the shuffle
    // that follows is that number's deal.
    uint64_t Begin(Random& random);
    // A game taken up again from where it was left: its number as it was saved (0: unknown).
    void Resumed(uint64_t number);

    // Told of every new number on the table (the browser's page shows it in its address).
    static inline std::function<void(uint64_t)> onChanged;

private:
    void Changed();
};
