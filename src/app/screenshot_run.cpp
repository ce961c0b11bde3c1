/*
 * Plays the game without a window up to a named moment and saves the picture. Settings and seed
 * are in place before the start hook runs, and the backend then runs the engine with the watcher
 * as its stop condition. Each way to fail prints its own message and returns 1.
 */
#include "app/screenshot_run.h"

#include <cstdio>
#include <memory>

#include "app/command_line.h"
#include "app/game_moments.h"
#include "app/game_setup.h"
#include "backends/headless/headless_backend.h"
#include "app/game_start.h"
#include "platform/engine.h"
#include "platform/preference_store.h"

namespace {
// Bounds the run, so a moment that never comes ends in an error instead of an endless loop.
constexpr float kLongestOpening = 120.0f;  // seconds of game time
}

int RunScreenshot(const AppOptions& options) {
    GameMoment moment = GameMoment::Dealt;
    // Checked before the engine exists, so a misspelt moment fails at once.
    if (!ParseGameMoment(options.moment, moment)) {
        std::fprintf(stderr, "quorvane: no such moment: %s\n", options.moment.c_str());
        return 1;
    }
    Engine engine;
    engine.SetPreferences(std::make_unique<MemoryPreferenceStore>());
    ApplyGameSettings(options);
    GameContentOptions content;
    content.seed = SeedDeal(engine, options);
    // The seed alone does not tell whether the command line named it, so that is passed on
    // separately.
    content.dealAsked = options.seed.has_value();
    content.silent = true;

    HeadlessBackend backend(engine);
    backend.SetScreenSize(options.width, options.height);
    if (!GameHooks(content).start(engine)) {
        std::fprintf(stderr, "quorvane: the game could not start (see the log above)\n");
        return 1;
    }
    MomentWatcher watcher(moment);
    if (!backend.RunUntil([&] { return watcher.Advance(engine); }, kLongestOpening)) {
        std::fprintf(stderr, "quorvane: the game did not get to the moment '%s' within %.0f seconds of play\n",
                     options.moment.c_str(), kLongestOpening);
        return 1;
    }
    if (!backend.Screenshot(options.screenshot)) {
        std::fprintf(stderr, "quorvane: cannot write the screenshot to %s\n", options.screenshot.c_str());
        return 1;
    }
    std::printf("quorvane: wrote %s (%dx%d, %s)\n", options.screenshot.c_str(), options.width, options.height,
                options.moment.c_str());
    return 0;
}
