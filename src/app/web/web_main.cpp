// The browser's entry point: the game in the page's canvas. Reads the settings and the
// saved game from localStorage and the deal from the page's address (or the saved game's),
// opens WebGL and Web Audio, installs the content and leaves the page's callbacks to run
// the game once main returns.

#include <cstdio>
#include <memory>
#include <string>

#include "app/card_flights.h"
#include "app/web/deal_link.h"
#include "app/web/starting_deal.h"
#include "app/web/test_query.h"
#include "backends/web/browser_local_storage.h"
#include "backends/web/local_storage_documents.h"
#include "backends/web/local_storage_store.h"
#include "backends/web/page_access.h"
#include "backends/web/page_shell.h"
#include "backends/web/web_audio_device.h"
#include "backends/web/web_page.h"
#include "content/assets/game_art.h"
#include "content/game_content.h"
#include "content/keys/key_help.h"
#include "platform/audio/audio.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene_node.h"
#include "play/deal_number.h"
#include "play/save_game_system.h"

namespace {

// The game outlives main: the page's callbacks drive it until the page closes.
struct WebGame {
    Engine engine;
    std::unique_ptr<WebPage> page;
    std::string state;  // the last test state handed out
};
WebGame* game = nullptr;

// How to play with the keys, in one sentence for assistive technology: the same table the
// game's own help shows.
std::string KeysDescription() {
    std::string text = "Klondike patience, played with the mouse, a finger or the keys. ";
    for (const KeyHelpLine& line : KeyHelpLines()) {
        text += line.keys;
        text += ": ";
        text += line.does;
        text += ". ";
    }
    return text;
}

// The saved game goes on under its deal's number, unless the address links to another deal.
// `asked`: the address names the deal (dealt as it is, whatever the settings).
uint64_t ChooseDeal(DocumentStore& documents, bool& asked) {
    const uint64_t random = static_cast<uint64_t>(page_shell::RandomNumber()) % kMaxDeal + 1;
    const std::optional<uint64_t> linked = DealFromFragment(page_shell::Fragment());
    asked = linked.has_value();
    const DocumentRead stored = documents.Read(SaveGameSystem::kDocumentName);
    const StartingDeal start = ChooseStartingDeal(linked, stored.status != DocumentRead::Status::Missing,
                                                  DealOfStoredGame(stored), random);
    if (start.forgetSaved) documents.Remove(SaveGameSystem::kDocumentName);
    return start.deal;
}

}  // namespace

// Exported to the page's script by the link (web/web_build.cmake).
// For the page's browser tests: the state as JSON (valid until the next call).
extern "C" const char* quorvane_test_state() {
    if (!game || !game->page) return "{}";
    game->state = TestStateJson(game->engine, *game->page);
    return game->state.c_str();
}

// For the page's benchmark: every card flies from now on; the loop's counters start again.
extern "C" void quorvane_bench_fly() {
    if (game) SceneNode::Create("card flights")->AddComponent<CardFlights>();
}
extern "C" void quorvane_bench_reset() {
    if (game && game->page) game->page->Loop().ResetStats();
}
// The parts of the last frames, as JSON (valid until the next call).
extern "C" const char* quorvane_bench_frames() {
    if (!game || !game->page) return "[]";
    game->state = FrameTimelineJson(*game->page);
    return game->state.c_str();
}
// Fixed work of this many rounds after every frame, timed apart (0: none).
extern "C" void quorvane_bench_probe(unsigned iterations) {
    if (game && game->page) game->page->Loop().SetProbe(iterations);
}

int main() {
    Log::SetPrintLevel(LogLevel::Warning);
    game = new WebGame;
    Engine& engine = game->engine;
    const auto storage = std::make_shared<BrowserLocalStorage>();
    engine.SetPreferences(std::make_unique<LocalStorageStore>(storage));
    engine.SetDocuments(std::make_unique<LocalStorageDocumentStore>(storage));
    engine.SetAnnouncements(std::make_unique<LiveRegionAnnouncements>());
    page_access::FollowReducedMotion(engine);
    page_access::Describe(KeysDescription());
    if (WebAudioDevice::Available())
        engine.SetAudio(std::make_unique<WebAudioDevice>());
    else
        engine.SetAudio(std::make_unique<SilentAudioDevice>());

    bool asked = false;
    const uint64_t deal = ChooseDeal(engine.Documents(), asked);
    engine.Rng().Seed(deal);

    std::string error;
    game->page = WebPage::Open(engine, WebPageOptions{}, error);
    if (!game->page) {
        page_shell::Failed(error);
        return 0;
    }
    GameContentOptions content;
    content.seed = deal;
    content.dealAsked = asked;
    const bool started = Engine::Guard("game start", [&] {
        InstallGameContent(engine, content);
        StartGame(engine);
    });
    if (!started) {
        page_shell::Failed("the game could not start (the browser's console says why)");
        return 0;
    }
    game->page->onScreenResized = [](Engine& e) { OnScreenResized(e); };
    game->page->onFirstFrame = [] { page_shell::Drawn(); };
    game->page->onRedrawNeeded = [](Engine& e) { content::RedrawArt(e); };
    // The address and the title follow the deal on the table, a restart's too.
    DealBook::onChanged = [](uint64_t number) {
        if (number != 0) page_shell::Started(static_cast<unsigned long>(number));
    };
    game->page->Start();
    page_shell::Started(static_cast<unsigned long>(deal));
    return 0;
}
