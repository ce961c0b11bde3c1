#pragma once
// GameSession: the real game on the headless backend: the content installed into an
// engine (silent, seeded), the start-up scene opened, frames stepped at 1/60 s, taps
// sent through the engine's input at the place a node is drawn.

#include <cstdint>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "backends/headless/headless_backend.h"
#include "core/enums.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/vec3.h"

class SceneNode;
class GameManager;
class AudioRecorder;

struct SessionOptions {
    int width = 1280;
    int height = 800;
    uint64_t seed = 1;
    bool dealAsked = false;  // as --seed: the first deal is this seed's whatever the settings
    bool silent = true;
    // Runs on the engine before the content is installed (stored settings, a store).
    std::function<void(Engine&)> prepare;
    // Pictures from the test program's shelf (SharedArtShelf); false: drawn for this engine.
    bool sharedArt = true;
};

class GameSession {
public:
    explicit GameSession(const SessionOptions& options = {});

    Log::PrintLevelScope quiet{LogLevel::Error};
    Engine engine;
    HeadlessBackend backend{engine};
    AudioRecorder* audio = nullptr;  // the engine's device: what the game asked to play

    void Frames(int n) { backend.RunFrames(n); }
    void Seconds(float s) { backend.RunSeconds(s); }
    bool RunUntil(const std::function<bool()>& done, float maxSeconds = 10.0f) {
        return backend.RunUntil(done, maxSeconds);
    }
    // Runs a couple of frames, then until no tween is left (every card has landed, every
    // fade has ended).
    void Settle(float maxSeconds = 5.0f);

    // Start-up, loading screen and the new game waiting for its mode.
    bool ReachWaiting();
    // Taps Easy (or Hard) on the mode panel and runs until the deal is over.
    bool ChooseModeAndDeal(Enums::ModeGame mode = Enums::ModeGame::Easy);
    bool StartDealtGame(Enums::ModeGame mode = Enums::ModeGame::Easy) {
        return ReachWaiting() && ChooseModeAndDeal(mode);
    }

    SceneNode* Find(const std::string& name) const;  // first node of that name, any depth
    // A node's place on the screen, in pixels, through the camera of its space.
    Vec3 ScreenPoint(const SceneNode* node) const;
    void TapNode(const SceneNode* node);
    void TapNamed(const std::string& name);
    void TapWorld(const Vec3& world) { backend.TapWorld(world); }

    Enums::StateGame State() const;
};

// A test with a capture of the log, so expected warnings stay quiet.
class GameSessionTest : public ::testing::Test {
protected:
    Log::Capture log;
};
