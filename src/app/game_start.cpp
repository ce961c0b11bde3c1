/*
 * Builds the hooks a backend calls; start holds its own copy of the content options and installs
 * them before StartGame.
 */
#include "app/game_start.h"

#include "platform/engine.h"

AppHooks GameHooks(const GameContentOptions& content) {
    AppHooks hooks;
    hooks.start = [content](Engine& engine) {
        return Engine::Guard("game start", [&] {
            InstallGameContent(engine, content);
            StartGame(engine);
        });
    };
    hooks.screenResized = [](Engine& engine) { OnScreenResized(engine); };
    return hooks;
}
