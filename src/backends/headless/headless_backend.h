#pragma once
// HeadlessBackend: drives an engine without a window or a sound card. Tests, benchmarks
// and the screenshot option step frames with a fixed frame time, push pointer gestures
// and look at the frame through the software rasteriser.
//
// Every frame is a pass of the shared FrameLoop, the one the desktop runs, on a fake
// clock that moves one frame time per pass: the pacer measures exactly the frame time,
// so each pass is one Engine::Step of it and a test stays repeatable.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backends/common/frame_loop.h"
#include "platform/render/draw_list.h"
#include "platform/render/image.h"
#include "platform/vec3.h"

class Engine;

class HeadlessBackend final : private LoopHost {
public:
    static constexpr float kFrameTime = 1.0f / 60.0f;

    // The engine stays the caller's; the backend only drives it, and records what the game
    // announces for a screen reader.
    explicit HeadlessBackend(Engine& engine);
    ~HeadlessBackend() override;

    void SetScreenSize(int width, int height);

    // ---- time
    void RunFrames(int frames, float dt = kFrameTime);
    // As many whole frames as fit in the given seconds (at least one when seconds > 0).
    void RunSeconds(float seconds, float dt = kFrameTime);
    // Steps until the condition holds, checking before every frame; false when it still
    // does not hold after maxSeconds.
    bool RunUntil(const std::function<bool()>& condition, float maxSeconds, float dt = kFrameTime);
    // The counts of the loop of the current frame time: passes, steps, and how it would
    // have waited after each.
    const LoopStats& Stats() const;

    // ---- pointer gestures, in screen pixels; one frame after each event
    void Tap(const Vec3& screenPixels);
    // Down at from, steps moves ending at to, up at to.
    void Drag(const Vec3& fromPixels, const Vec3& toPixels, int steps = 8);
    // The same at scene positions of the table, through the world camera.
    void TapWorld(const Vec3& world);
    void DragWorld(const Vec3& fromWorld, const Vec3& toWorld, int steps = 8);
    Vec3 WorldToScreen(const Vec3& world) const;

    // ---- what the game said for a screen reader, oldest first (empty when a test put in an
    // output of its own)
    const std::vector<std::string>& Announced() const;

    // ---- the frame
    // The current scene drawn at the screen size.
    Image Render();
    // Renders and writes a PNG; false (with a warning) when the file cannot be written.
    bool Screenshot(const std::string& path);
    // The draw list of the last Render (its clear colour is the frame's background).
    DrawList& LastDrawList() { return list_; }

private:
    // One pass of the loop, dt after the last.
    void Pass(float dt);

    // ---- LoopHost: the fake clock
    double Now() override { return clock_; }
    // Gestures hand their events to the engine's input before the pass.
    bool PumpEvents() override { return true; }
    // Nothing to present; Render draws on demand.
    bool DrawFrame() override { return false; }
    // The clock moves at the start of each pass instead: the caller's next frame is the
    // event that ends any wait.
    void WaitForEvent(double) override {}
    void Sleep(double) override {}

    Engine& engine_;
    std::unique_ptr<FrameLoop> loop_;
    float loopFrame_;  // the frame time the loop was made for
    double clock_ = 0;
    bool passed_ = false;  // a pass has run (the clock moves before every later one)
    DrawList list_;
    const std::vector<std::string> noAnnouncements_;
};
