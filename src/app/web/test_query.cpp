/*
 * Describes the running game as JSON for a test that drives the page: one call gives the state of
 * the table, buttons, keyboard focus and loop, the other the recorded frame times. The state is
 * read afresh at each call from the managers' instances. A manager that is not there leaves its
 * keys out or gives false, zero or empty values, so a reader has to allow for missing keys.
 * Positions pass through a camera and are divided by the pixel ratio, which puts them in the
 * page's units.
 */
#include "app/web/test_query.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "backends/web/heap_figures.h"
#include "backends/web/web_page.h"
#include "cards/card_behaviour.h"
#include "content/scenes/table_geometry.h"
#include "core/contains.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/scene_node.h"
#include "platform/tween.h"
#include "play/game_manager.h"
#include "play/game_play.h"
#include "play/time_system.h"
#include "table/hiden_cards_manager.h"
#include "table/playing_cards_manager.h"
#include "table/result_cards_manager.h"
#include "ui/button_focus.h"
#include "ui/dialog_system.h"
#include "ui/hud_system.h"
#include "ui/table_focus.h"

namespace {
using Json = nlohmann::json;

// Index 0 of both tables is the answer for a value out of range: rank 12 of type 3 reads "QD",
// rank 0 of type 3 reads "?D".
const char* kSuits = "?CHDS";  // by card type, Club = 1
const char* kRanks[] = {"?", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};

Json Point(Engine& engine, const WebPage& page, const SceneNode& node, const Vec3& world) {
    // The node's space picks the camera; the other one would give a point away from where the node
    // is drawn.
    const Camera& camera = node.Space() == RenderSpace::Screen ? engine.ScreenCamera() : engine.WorldCamera();
    const Vec3 screen = camera.WorldToScreen(world);
    // The camera answers in backing pixels: at a pixel ratio of 2, x = 300 becomes 150 on the
    // page. Without a backing size the point is left unscaled.
    const double scale = page.BackingWidth() > 0 ? page.PixelRatio() : 1.0;
    return {{"x", screen.x / scale}, {"y", screen.y / scale}};
}

Json Card(Engine& engine, const WebPage& page, CardBehaviour* card) {
    Json out;
    const CardDataProperties* data = card ? card->GetDataCard() : nullptr;
    // Such an entry has no "up", "at" or "grab", but it still holds its place in the pile, so the
    // count stays right.
    if (!card || !data) return {{"card", "??"}};
    const int suit = static_cast<int>(data->cardType), rank = data->GetCardValue();
    out["card"] = std::string(kRanks[rank >= 1 && rank <= 13 ? rank : 0]) + kSuits[suit >= 1 && suit <= 4 ? suit : 0];
    // The name above is given whatever this says, so a reader can tell the locked cards too.
    out["up"] = card->IsUnlocked();
    const SceneNode* node = card->Node();
    out["at"] = Point(engine, page, *node, node->Position());
    // The top strip stays visible under the next card of a fanned pile.
    out["grab"] = Point(engine, page, *node, node->Position() + Vec3(0, 0.85f, 0));
    return out;
}

Json Pile(Engine& engine, const WebPage& page, const std::vector<CardBehaviour*>& pile) {
    // Starts as an array so that an empty pile reads [] and not null. The cards keep the pile's
    // order.
    Json out = Json::array();
    for (CardBehaviour* card : pile) out.push_back(Card(engine, page, card));
    return out;
}

// Goes down the tree depth first. An inactive node ends its whole branch, and the first active
// node of a name keeps the entry, so later ones of the same name are passed over. The list of
// names must end in nullptr.
void Collect(Engine& engine, const WebPage& page, SceneNode* node, const char* const* names, Json& out) {
    if (!node || !node->ActiveInHierarchy()) return;
    for (const char* const* n = names; *n; ++n)
        if (node->name == *n && !out.contains(*n)) out[*n] = Point(engine, page, *node, node->Position());
    for (int i = 0; i < node->ChildCount(); ++i) Collect(engine, page, node->Child(i), names, out);
}
// The keyboard's focus, the places it moves between (their anchors, where a test steers
// from), the hint shown, the focused button, the open dialog, whether a key waits for the
// next frame, and the reduced motion the game follows.
Json KeysJson(Engine& engine, const WebPage& page) {
    Json out;
    // Indexed by the value of PlaceKind, so the words have to stay in the enum's order.
    static const char* const kKinds[] = {"stock", "waste", "foundation", "tableau"};
    auto placeJson = [&](const TableFocus::Place& place) {
        const Vec3 anchor = TableFocus::AnchorPosition(place);
        return Json{{"kind", kKinds[static_cast<int>(place.kind)]}, {"index", place.index},
                    {"at", {{"x", engine.WorldCamera().WorldToScreen(anchor).x / page.PixelRatio()},
                            {"y", engine.WorldCamera().WorldToScreen(anchor).y / page.PixelRatio()}}}};
    };
    // Without a TableFocus both "focus" and "places" are absent.
    if (const TableFocus* focus = TableFocus::Instance()) {
        Json f = placeJson(focus->Focused());
        f["shown"] = focus->IsShown();
        f["depth"] = focus->Depth();
        f["holding"] = focus->IsHolding();
        out["focus"] = f;
        Json places = Json::array();
        using Kind = TableFocus::PlaceKind;
        // Thirteen entries in a fixed order: stock, waste, foundations 0 to 3, tableau piles 0 to
        // 6. Tableau pile 2 is therefore places[8].
        places.push_back(placeJson({Kind::Stock, 0}));
        places.push_back(placeJson({Kind::Waste, 0}));
        for (int k = 0; k < 4; ++k) places.push_back(placeJson({Kind::Foundation, k}));
        for (int k = 0; k < 7; ++k) places.push_back(placeJson({Kind::Tableau, k}));
        out["places"] = places;
    }
    // Holds the names alone, such as "QD", and stays [] while no hint is shown.
    Json hint = Json::array();
    if (const GamePlay* play = GamePlay::Instance(); play && play->IsShowHint)
        for (CardBehaviour* card : play->hintCards) hint.push_back(Card(engine, page, card)["card"]);
    out["hint"] = hint;
    out["hintShown"] = GamePlay::Instance() && GamePlay::Instance()->IsShowHint;
    const ButtonFocus* buttons = ButtonFocus::Instance();
    // A button counts only while the focus is shown; a focus that is kept but hidden gives "".
    const SceneComponent* control = buttons && buttons->IsShown() ? buttons->Focused() : nullptr;
    out["control"] = control && control->Node() ? control->Node()->name : "";
    const DialogSystem* dialogs = DialogSystem::Instance();
    const DialogInterface* dialog = dialogs ? dialogs->CurrentDialog.Get() : nullptr;
    out["dialog"] = dialog && dialog->Node() ? dialog->Node()->name : "";
    out["pending"] = engine.Keys().HasPendingEvents();
    // The stock holds still for a moment after the waste went back into it.
    out["stockWaiting"] = HidenCardsManager::Instance() && HidenCardsManager::Instance()->IsWaitingAnimation;
    out["reducedMotion"] = engine.ReducedMotion();
    out["systemReducedMotion"] = engine.SystemReducedMotion();
    return out;
}
}  // namespace

std::string TestStateJson(Engine& engine, const WebPage& page) {
    Json s;
    const GameManager* game = GameManager::Instance();
    // Both tests are needed: a game that is waiting with a mode already chosen gives false.
    s["waitingForMode"] = game && game->stateGame == Enums::StateGame::Waiting && game->ModeGame == Enums::ModeGame::None;
    s["playing"] = game && game->IsGameReady();
    s["over"] = game && game->IsGameEnd();
    // While this is above 0 something is still moving, and the positions below may change by the
    // next call.
    s["tweens"] = engine.Tweens().ActiveCount();
    // The first push_back turns the missing key into an array, so without the manager "tableau" is
    // absent, not empty. The foundations work the same way.
    if (auto* t = PlayingCardsManager::Instance())
        for (int k = 0; k < 7; ++k) s["tableau"].push_back(Pile(engine, page, *t->Pile(static_cast<Enums::CardPlayingEnums>(k))));
    if (auto* f = ResultCardsManager::Instance())
        for (int k = 0; k < 4; ++k) s["foundations"].push_back(Pile(engine, page, *f->Pile(static_cast<Enums::ResultManager>(k))));
    if (auto* h = HidenCardsManager::Instance()) {
        s["stock"] = Pile(engine, page, h->cardsUsingLock);
        s["waste"] = Pile(engine, page, h->cardUsingUnlock);
    }
    s["moves"] = Contains::Moves();
    s["deal"] = game ? game->deals.current : 0;
    // Of several active texts the last in the list wins; it stays empty when none is active. This
    // is what the screen says, to be compared with "deal" above.
    std::string dealShown;
    if (const HudSystem* hud = HudSystem::Instance())
        for (const Ref<TextView>& text : hud->UIDealDisplay)
            if (const TextView* view = text.Get(); view && view->Node()->ActiveInHierarchy()) dealShown = view->text;
    s["dealShown"] = dealShown;
    if (const TimeSystem* clock = TimeSystem::Instance()) s["clock"] = clock->GetTimeDisplay();
    s["theme"] = Contains::CurrentStyle() == Enums::Themes::Candy ? "candy" : "default";
    s["rightHanded"] = Contains::IsRightHanded();
    s["sound"] = Contains::IsSoundOn;
    s["music"] = Contains::IsMusicOn;
    // Collect stops at the nullptr, so a new name goes before it.
    static const char* const kButtons[] = {"EasyButton", "HardButton", "MenuButton", "ThemesButton", "OptionsButton",
                                          "RestartButton", "HintButton", "UndoButton", "SoundSwitch", "MusicSwitch",
                                          "HandSwitch", "DefaultTheme", "CandyTheme", "CloseButton", "YesButton",
                                          "CanIWinButton", "OkButton", nullptr};
    Json buttons = Json::object();
    // The roots share one object, so a name found under an earlier root keeps its place. A button
    // missing from the result is not active anywhere.
    for (int i = 0; i < engine.RootCount(); ++i) Collect(engine, page, engine.Root(i), kButtons, buttons);
    s["buttons"] = buttons;
    // The short answer shown now ("Can I still win?"), empty when none is open.
    const DialogSystem* dialogs = DialogSystem::Instance();
    const DialogAnswer* answer = dialogs ? dialogs->dialogAnswer.Get() : nullptr;
    // The answer has to be the current dialog as well, so one that is merely kept gives "". A null
    // dialogs makes answer null, which stops the test before dialogs is used.
    s["answer"] = answer && dialogs->CurrentDialog.Get() == answer ? answer->message : "";
    const WebLoopStats& loop = page.Loop().Stats();
    s["loop"] = {{"frames", loop.frames}, {"animationFrames", page.AnimationFrames()},          {"steps", loop.steps},
                 {"framesDrawn", loop.framesDrawn}, {"stepSeconds", loop.stepSeconds},
                 {"drawSeconds", loop.drawSeconds}, {"maxStepSeconds", loop.maxStepSeconds},
                 {"timedRests", loop.timedRests},   {"eventRests", loop.eventRests},
                 {"gameWorkSeconds", loop.gameWorkSeconds}, {"maxGameWorkSeconds", loop.maxGameWorkSeconds},
                 {"slowFrames", loop.slowFrames}, {"slowFrameSeconds", WebLoop::kSlowFrameSeconds}};
    // Puts the card's size in the same units as the points: 100 backing pixels per world unit at a
    // ratio of 2 make 50 here.
    const double cssPerUnit = engine.WorldCamera().PixelsPerUnit() / page.PixelRatio();
    s["cardSize"] = {{"width", content::kCardWidth * cssPerUnit}, {"height", content::kCardHeight * cssPerUnit}};
    s["screen"] = {{"width", page.BackingWidth()}, {"height", page.BackingHeight()}, {"pixelRatio", page.PixelRatio()}};
    s["keys"] = KeysJson(engine, page);
    s["contextRestores"] = page.ContextRestores();
    s["webgl"] = page.WebGlVersion();
    s["pixelsReleased"] = page.PixelsReleased();
    const HeapFigures heap = ReadHeapFigures();
    s["memory"] = {{"heapBytes", heap.heapBytes}, {"inUseBytes", heap.inUseBytes}};
    s["firstDrawSeconds"] = page.FirstDrawTime();
    return s.dump();
}

std::string FrameTimelineJson(const WebPage& page) {
    const FrameTimeline& timeline = page.Loop().Timeline();
    Json frames = Json::array();
    for (size_t i = 0; i < timeline.Count(); ++i) {
        const FrameRecord& r = timeline.At(i);
        // Each frame is a bare array read by position: start, catchUp, input, step, build, draw,
        // probe, slow. A new figure in the middle would shift those after it for the reader. Times
        // go from seconds to milliseconds, so a step of 0.004 reads 4.0.
        frames.push_back({r.start * 1000, r.catchUp * 1000.0, r.input * 1000.0, r.step * 1000.0, r.build * 1000.0,
                          r.draw * 1000.0, r.probe * 1000.0, r.slow});
    }
    return frames.dump();
}
