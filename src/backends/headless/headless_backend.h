#pragma once
// HeadlessBackend: drives an engine without a window or a sound card. Tests, benchmarks
// and the screenshot option step frames with a fixed frame time, push pointer gestures
// and look at the frame through the software rasteriser.

#include <functional>
#include <string>

#include "platform/render/draw_list.h"
#include "platform/render/image.h"
#include "platform/vec3.h"

class Engine;

class HeadlessBackend {
public:
    static constexpr float kFrameTime = 1.0f / 60.0f;

    // The engine stays the caller's; the backend only drives it.
    explicit HeadlessBackend(Engine& engine) : engine_(engine) {}

    void SetScreenSize(int width, int height);

    // ---- time
    void RunFrames(int frames, float dt = kFrameTime);
    // As many whole frames as fit in the given seconds (at least one when seconds > 0).
    void RunSeconds(float seconds, float dt = kFrameTime);
    // Steps until the condition holds, checking before every frame; false when it still
    // does not hold after maxSeconds.
    bool RunUntil(const std::function<bool()>& condition, float maxSeconds, float dt = kFrameTime);

    // ---- pointer gestures, in screen pixels; one frame after each event
    void Tap(const Vec3& screenPixels);
    // Down at from, steps moves ending at to, up at to.
    void Drag(const Vec3& fromPixels, const Vec3& toPixels, int steps = 8);
    // The same at scene positions of the table, through the world camera.
    void TapWorld(const Vec3& world);
    void DragWorld(const Vec3& fromWorld, const Vec3& toWorld, int steps = 8);
    Vec3 WorldToScreen(const Vec3& world) const;

    // ---- the frame
    // The current scene drawn at the screen size.
    Image Render();
    // Renders and writes a PNG; false (with a warning) when the file cannot be written.
    bool Screenshot(const std::string& path);
    // The draw list of the last Render (its clear colour is the frame's background).
    DrawList& LastDrawList() { return list_; }

    Engine& GetEngine() { return engine_; }

private:
    Engine& engine_;
    DrawList list_;
};
