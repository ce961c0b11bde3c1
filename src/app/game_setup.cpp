/*
 * Carries the parsed options into the game: settings that were given replace the current ones, the
 * others stay, and the random source gets its seed.
 */
#include "app/game_setup.h"

#include <chrono>
#include <random>
#include <string>

#include "app/command_line.h"
#include "core/contains.h"
#include "platform/engine.h"

void ApplyGameSettings(const AppOptions& options) {
    if (options.theme) Contains::SetCurrentStyle(*options.theme == "candy" ? Enums::Themes::Candy : Enums::Themes::Default);
    if (options.hand) Contains::SetIsRightHanded(*options.hand == "right");
    if (options.mute) {
        Contains::IsSoundOn = false;
        Contains::IsMusicOn = false;
    }
}

uint64_t SeedDeal(Engine& engine, const AppOptions& options) {
    uint64_t seed = 0;
    if (options.seed) {
        seed = *options.seed;
    } else {
        std::random_device device;
        const auto now = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        // The remainder plus one keeps a fresh seed within 1 to MaxDeal: remainder 0 gives deal 1.
        // A seed from the command line is used unchanged, even 0 or one above MaxDeal.
        seed = ((static_cast<uint64_t>(device()) << 32) ^ device() ^ now) % Contains::MaxDeal + 1;
    }
    // The game logs each deal's number as it deals it.
    engine.Rng().Seed(seed);
    return seed;
}
