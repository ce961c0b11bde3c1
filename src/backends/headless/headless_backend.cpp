/*
 * Turns requests for frames, seconds, a condition or a pointer gesture into calls of Pass, which
 * moves the clock and runs the loop once. Gestures place each event in the engine's input before
 * the frame that is to see it. Render stands outside the loop: it draws the engine's present state
 * and steps nothing.
 */
#include "backends/headless/headless_backend.h"

#include <cmath>

#include "platform/announcements.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/render/rasterizer.h"
#include "platform/render/texture.h"

namespace {
// Whole frames in a span of time; the small allowance keeps 1.0 s at 1/60 s at 60 frames
// despite rounding.
long FramesIn(float seconds, float dt) {
    // Written as negations so that NaN also gives no frames.
    if (!(seconds > 0) || !(dt > 0)) return 0;
    // A started frame counts as a whole one: 0.02 s at 1/60 s is 1.2 frames and gives 2.
    const double frames = std::ceil(static_cast<double>(seconds) / dt - 1e-4);
    // The cap keeps the cast within a 32-bit long.
    return frames < 1 ? 1 : static_cast<long>(std::fmin(frames, 1e9));
}
}  // namespace

HeadlessBackend::HeadlessBackend(Engine& engine)
    : engine_(engine), loop_(std::make_unique<FrameLoop>(engine, static_cast<LoopHost&>(*this), kFrameTime)), loopFrame_(kFrameTime) {
    engine_.SetAnnouncements(std::make_unique<RecordedAnnouncements>());
}
HeadlessBackend::~HeadlessBackend() = default;

void HeadlessBackend::SetScreenSize(int width, int height) { engine_.SetScreenSize(width, height); }

void HeadlessBackend::Pass(float dt) {
    // A new frame time starts a new loop: its pacer's first step is exactly one frame.
    if (dt != loopFrame_) {
        loop_ = std::make_unique<FrameLoop>(engine_, static_cast<LoopHost&>(*this), dt);
        loopFrame_ = dt;
        // The clock keeps its value, and the new loop's first pass runs without moving it.
        passed_ = false;
    }
    // Sums of float frame times are exact in a double for any test's length, so the
    // pacer measures dt itself.
    if (passed_) clock_ += dt;
    passed_ = true;
    loop_->RunOnce();
}

const std::vector<std::string>& HeadlessBackend::Announced() const {
    // The engine may hold another announcements object by now; the empty member then gives the
    // returned reference something lasting to point to.
    const auto* recorded = dynamic_cast<const RecordedAnnouncements*>(&engine_.Announcements());
    return recorded ? recorded->texts : noAnnouncements_;
}

const LoopStats& HeadlessBackend::Stats() const { return loop_->Stats(); }

void HeadlessBackend::RunFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) Pass(dt);
}

void HeadlessBackend::RunSeconds(float seconds, float dt) {
    const long frames = FramesIn(seconds, dt);
    for (long i = 0; i < frames; ++i) Pass(dt);
}

bool HeadlessBackend::RunUntil(const std::function<bool()>& condition, float maxSeconds, float dt) {
    if (!condition) return false;
    const long frames = FramesIn(maxSeconds, dt);
    for (long i = 0; i < frames; ++i) {
        if (condition()) return true;
        Pass(dt);
    }
    // The last frame may have met the condition. With maxSeconds 0 this is the only check, and no
    // frame runs.
    return condition();
}

void HeadlessBackend::Tap(const Vec3& screenPixels) {
    engine_.Input().PointerDown(screenPixels);
    // A frame between press and release lets the engine step with the pointer down. Gestures use
    // kFrameTime, so one after a run at another frame time starts a new loop.
    RunFrames(1);
    engine_.Input().PointerUp(screenPixels);
    RunFrames(1);
}

void HeadlessBackend::Drag(const Vec3& fromPixels, const Vec3& toPixels, int steps) {
    if (steps < 1) steps = 1;
    engine_.Input().PointerDown(fromPixels);
    RunFrames(1);
    for (int i = 1; i <= steps; ++i) {
        // With 4 steps the moves land at 1/4, 1/2, 3/4 and the end itself, so the release adds no
        // movement.
        engine_.Input().PointerMove(Vec3::Lerp(fromPixels, toPixels, static_cast<float>(i) / steps));
        RunFrames(1);
    }
    engine_.Input().PointerUp(toPixels);
    RunFrames(1);
}

Vec3 HeadlessBackend::WorldToScreen(const Vec3& world) const { return engine_.WorldCamera().WorldToScreen(world); }

void HeadlessBackend::TapWorld(const Vec3& world) { Tap(WorldToScreen(world)); }

void HeadlessBackend::DragWorld(const Vec3& fromWorld, const Vec3& toWorld, int steps) {
    // Both ends are projected before the first frame, so a camera that moves during the drag does
    // not bend the path.
    Drag(WorldToScreen(fromWorld), WorldToScreen(toWorld), steps);
}

Image HeadlessBackend::Render() {
    BuildDrawList(engine_, list_);
    return Rasterize(list_, engine_.Textures(), engine_.ScreenWidth(), engine_.ScreenHeight());
}

bool HeadlessBackend::Screenshot(const std::string& path) {
    if (Render().WritePng(path)) return true;
    Log::Warning("Could not write the screenshot " + path);
    return false;
}
