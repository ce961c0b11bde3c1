// quorvane: the program. Parses the command line, then plays in a window, writes a
// screenshot without one, or measures the desktop loop.

#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "app/command_line.h"
#include "app/game_setup.h"
#include "app/game_start.h"
#include "app/icon_export.h"
#include "app/screenshot_run.h"
#include "app/solve_run.h"
#include "content/art/app_icon.h"
#include "content/keys/key_commands.h"
#include "platform/engine.h"
#include "platform/file_document_store.h"
#include "platform/log.h"
#include "platform/preference_store.h"

#ifdef QUORVANE_HAVE_SDL
#include "app/autoplay.h"
#include "app/measure_run.h"
#include "backends/sdl/desktop_run.h"
#endif

namespace {
// Window managers scale the window's icon themselves; 64 pixels look sharp in a taskbar.
constexpr int kWindowIconSize = 64;
// As early as a static can be: the start of the startup measurement.
const std::chrono::steady_clock::time_point kProgramStart = std::chrono::steady_clock::now();

#ifdef QUORVANE_HAVE_SDL
int Play(const AppOptions& options) {
    Engine engine;
    // Measurements run on settings and a saved game of their own, as screenshots do, and
    // leave the player's be.
    if (options.measure.empty()) {
        engine.SetPreferences(std::make_unique<FilePreferenceStore>(FilePreferenceStore::DefaultPath()));
        std::unique_ptr<DocumentStore> documents = std::make_unique<FileDocumentStore>(FileDocumentStore::DefaultFolder());
        if (!options.autoplayLog.empty())
            documents = std::make_unique<LoggedDocumentStore>(std::move(documents), options.autoplayLog);
        engine.SetDocuments(std::move(documents));
    } else {
        engine.SetPreferences(std::make_unique<MemoryPreferenceStore>());
    }
    ApplyGameSettings(options);

    DesktopOptions desktop;
    desktop.window.width = options.width;
    desktop.window.height = options.height;
    desktop.window.fullscreen = options.fullscreen;
    desktop.window.softwareRenderer = options.softwareRenderer;
    const Image icon = art::DrawAppIcon(kWindowIconSize);
    desktop.window.icon = &icon;
    desktop.window.className = QUORVANE_APP_ID;
    desktop.mute = options.mute;
    GameContentOptions content;
    content.seed = SeedDeal(engine, options);
    content.dealAsked = options.seed.has_value();
    content.silent = options.mute;
    const AppHooks game = GameHooks(content);
    if (!options.measure.empty()) return RunMeasurement(engine, options, desktop, game, kProgramStart);
    if (!options.autoplayLog.empty()) {
        auto autoplay = std::make_shared<Autoplay>(options.seed.value_or(1));
        desktop.afterPass = [autoplay](FrameLoop& loop, SdlDesktop& window) { return autoplay->AfterPass(loop, window); };
    }
    return RunDesktop(engine, desktop, game);
}
std::string KeysHelp() { return KeyboardHelp(); }
#else
int Play(const AppOptions&) {
    std::fprintf(stderr, "quorvane: this build has no desktop window; use --screenshot FILE\n");
    return 1;
}
std::string KeysHelp() { return ""; }
#endif
}  // namespace

int main(int argc, char** argv) {
#ifdef __GLIBC__
    // Pictures and sounds are megabytes each and are freed once handed on (to the renderer,
    // to the mixer). A fixed threshold keeps such blocks mapped on their own, so freeing one
    // gives the memory back; glibc's moving threshold would put them in the heap for good.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
    const std::string keysHelp = KeysHelp();
    const ParseResult parsed = ParseCommandLine(argc, argv, std::cout, std::cerr, keysHelp.c_str());
    if (!parsed.run) return parsed.exitCode;
    const AppOptions& options = parsed.options;
    Log::SetPrintLevel(options.verbose ? LogLevel::Info : LogLevel::Warning);
    if (options.solve) return RunSolve(options, std::cout);
    if (!options.screenshot.empty()) return RunScreenshot(options);
    if (!options.iconsFolder.empty()) return WriteAppIcons(options.iconsFolder);
    return Play(options);
}
