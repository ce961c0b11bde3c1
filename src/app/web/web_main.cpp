// The browser's entry point: the game in the page's canvas. Reads the deal from the page's
// address, the settings from localStorage, opens WebGL and Web Audio, installs the content
// and leaves the page's callbacks to run the game once main returns.

#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/card_flights.h"
#include "app/web/deal_link.h"
#include "app/web/test_query.h"
#include "backends/web/local_storage_store.h"
#include "backends/web/web_audio_device.h"
#include "backends/web/web_page.h"
#include "content/game_content.h"
#include "platform/audio/audio.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene_node.h"

namespace {

// The page's own script (web/page/boot.js) shows these.
EM_JS(void, quorvane_page_failed, (const char* reason), { window.quorvanePage.failed(UTF8ToString(reason)); });
EM_JS(void, quorvane_page_started, (int deal), { window.quorvanePage.started(deal); });
EM_JS(void, quorvane_page_drawn, (), { window.quorvanePage.drawn(); });
EM_JS(char*, quorvane_page_fragment, (), {
    var text = window.location.hash || "";
    var size = lengthBytesUTF8(text) + 1;
    var out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});
EM_JS(double, quorvane_page_random, (), {
    var a = new Uint32Array(1);
    window.crypto.getRandomValues(a);
    return a[0];
});

// The game outlives main: the page's callbacks drive it until the page closes.
struct WebGame {
    Engine engine;
    std::unique_ptr<WebPage> page;
    std::string state;  // the last test state handed out
};
WebGame* game = nullptr;

uint64_t ChooseDeal() {
    char* fragment = quorvane_page_fragment();
    const std::optional<uint64_t> asked = DealFromFragment(fragment ? fragment : "");
    std::free(fragment);
    if (asked) return *asked;
    return static_cast<uint64_t>(quorvane_page_random()) % kMaxDeal + 1;
}

}  // namespace

// For the page's browser tests: the state as JSON (valid until the next call).
extern "C" EMSCRIPTEN_KEEPALIVE const char* quorvane_test_state() {
    if (!game || !game->page) return "{}";
    game->state = TestStateJson(game->engine, *game->page);
    return game->state.c_str();
}

// For the page's benchmark: every card flies from now on; the loop's counters start again.
extern "C" EMSCRIPTEN_KEEPALIVE void quorvane_bench_fly() {
    if (game) SceneNode::Create("card flights")->AddComponent<CardFlights>();
}
extern "C" EMSCRIPTEN_KEEPALIVE void quorvane_bench_reset() {
    if (game && game->page) game->page->Loop().ResetStats();
}

int main() {
    Log::SetPrintLevel(LogLevel::Warning);
    game = new WebGame;
    Engine& engine = game->engine;
    engine.SetPreferences(std::make_unique<LocalStorageStore>());
    if (WebAudioDevice::Available())
        engine.SetAudio(std::make_unique<WebAudioDevice>());
    else
        engine.SetAudio(std::make_unique<SilentAudioDevice>());

    const uint64_t deal = ChooseDeal();
    engine.Rng().Seed(deal);

    std::string error;
    game->page = WebPage::Open(engine, WebPageOptions{}, error);
    if (!game->page) {
        quorvane_page_failed(error.c_str());
        return 0;
    }
    GameContentOptions content;
    content.seed = deal;
    const bool started = Engine::Guard("game start", [&] {
        InstallGameContent(engine, content);
        StartGame(engine);
    });
    if (!started) {
        quorvane_page_failed("the game could not start (the browser's console says why)");
        return 0;
    }
    game->page->onScreenResized = [](Engine& e) { OnScreenResized(e); };
    game->page->onFirstFrame = [] { quorvane_page_drawn(); };
    game->page->Start();
    quorvane_page_started(static_cast<int>(deal));
    return 0;
}
