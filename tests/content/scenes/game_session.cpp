/*
 * Starts the game on the headless backend and drives it through play for the scene tests. The
 * constructor prepares the engine, installs the content and starts the game; ReachWaiting and then
 * ChooseModeAndDeal run the loop until the start-up and the deal are over. Both watch the state
 * that GameManager holds, and return false on a timeout instead of failing the test themselves. A
 * tap by name becomes a node, then a point on the screen through the camera of the node's space.
 */
#include "content/scenes/game_session.h"

#include "content/game_content.h"
#include "content/scenes/shared_art.h"
#include "core/contains.h"
#include "platform/audio/audio.h"
#include "platform/camera.h"
#include "platform/scene_node.h"
#include "play/game_manager.h"

GameSession::GameSession(const SessionOptions& options) {
    // Contains lives outside the engine and outlasts a session, so it is cleared before anything
    // of the new game runs.
    Contains::ResetRunState();
    audio = &InstallAudioRecorder(engine);
    backend.SetScreenSize(options.width, options.height);
    if (options.prepare) options.prepare(engine);
    GameContentOptions content;
    content.seed = options.seed;
    content.dealAsked = options.dealAsked;
    content.silent = options.silent;
    if (options.sharedArt) content.artShelf = SharedArtShelf();
    InstallGameContent(engine, content);
    StartGame(engine);
}

void GameSession::Settle(float maxSeconds) {
    // A re-layout comes one frame after a layout switch: let it start first.
    Frames(2);
    // The result is dropped: with tweens still running after maxSeconds, Settle returns all the
    // same and the caller's checks decide.
    RunUntil([&] { return engine.Tweens().ActiveCount() == 0; }, maxSeconds);
}

Enums::StateGame GameSession::State() const {
    GameManager* game = GameManager::Instance();
    return game ? game->stateGame : Enums::StateGame::None;
}

bool GameSession::ReachWaiting() {
    if (!RunUntil([&] { return State() == Enums::StateGame::Waiting; }, 10)) return false;
    // The loading screen has faded out when its root is switched off.
    return RunUntil(
        [&] {
            SceneNode* loading = engine.FindRoot("Loading");
            return loading && !loading->ActiveSelf();
        },
        5);
}

bool GameSession::ChooseModeAndDeal(Enums::ModeGame mode) {
    TapNamed(mode == Enums::ModeGame::Hard ? "HardButton" : "EasyButton");
    if (!RunUntil([&] { return State() == Enums::StateGame::Playing; }, 10)) return false;
    Settle();
    return true;
}

SceneNode* GameSession::Find(const std::string& name) const { return engine.Find(name); }

Vec3 GameSession::ScreenPoint(const SceneNode* node) const {
    const Camera& camera = node->Space() == RenderSpace::Screen ? const_cast<Engine&>(engine).ScreenCamera()
                                                                : const_cast<Engine&>(engine).WorldCamera();
    return camera.WorldToScreen(node->Position());
}

void GameSession::TapNode(const SceneNode* node) {
    // A failed ASSERT leaves just this helper; the calling test runs on, already marked as failed.
    ASSERT_NE(node, nullptr);
    backend.Tap(ScreenPoint(node));
}

void GameSession::TapNamed(const std::string& name) {
    SceneNode* node = Find(name);
    ASSERT_NE(node, nullptr) << "no node named " << name;
    TapNode(node);
}
