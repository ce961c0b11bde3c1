#pragma once
// A small scene for pointer tests: an engine with cameras set to round numbers, World and
// Screen roots, and receivers that write every call they get into one shared journal.
//
// World camera: 100 pixels per unit, the scene origin at the middle of a 1000 x 1000
// screen. Screen camera: 1 unit per pixel, the same middle. So the pixel (750, 250) is
// world (2.5, 2.5) and screen-space (250, 250).

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/scene_component.h"
#include "platform/scene_node.h"

// Writes "label.Handler" for each call; react (if set) runs after the entry is written, so
// a test can throw, destroy or deactivate from inside a handler.
class RecordingReceiver : public SceneComponent, public PointerReceiver {
public:
    std::string label;
    Vec3 size{1, 1, 0};
    bool blocks = true;
    std::vector<std::string>* journal = nullptr;
    std::function<void(const std::string& handler)> react;
    // What the input reported while each handler ran.
    std::vector<Vec3> pointerDuringCalls;
    std::vector<bool> draggingDuringCalls;
    std::vector<bool> downDuringCalls;

    PointerReceiver* AsPointerReceiver() override { return this; }
    bool HitTest(const Vec3& point) const override {
        const Vec3 c = Node()->Position();
        return std::fabs(point.x - c.x) < size.x * 0.5f && std::fabs(point.y - c.y) < size.y * 0.5f;
    }
    bool BlocksPointer() const override { return blocks; }

    void HandlePointerDown() override { Record("Down"); }
    void HandleBeginDrag() override { Record("BeginDrag"); }
    void HandleDrag() override { Record("Drag"); }
    void HandleEndDrag() override { Record("EndDrag"); }
    void HandleClick() override { Record("Click"); }

private:
    void Record(const std::string& handler) {
        if (journal) journal->push_back(label + "." + handler);
        PointerInput& input = Engine::Get().Input();
        pointerDuringCalls.push_back(input.PointerScreenPosition());
        draggingDuringCalls.push_back(input.IsDragging());
        downDuringCalls.push_back(input.IsPointerDown());
        if (react) react(handler);
    }
};

// Public helpers, so case tables can build their scenes through them.
class PointerSceneTest : public ::testing::Test {
public:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr float kThreshold = 10.0f;

    PointerSceneTest() {
        engine.SetScreenSize(1000, 1000);
        Camera& world = engine.WorldCamera();
        world.center = {0, 0, 0};
        world.halfHeight = 5.0f;
        Camera& screen = engine.ScreenCamera();
        screen.center = {0, 0, 0};
        screen.halfHeight = 500.0f;
        input().dragThresholdPixels = kThreshold;
    }

    PointerInput& input() { return engine.Input(); }

    SceneNode* MakeRoot(const std::string& name, RenderSpace space = RenderSpace::World) {
        SceneNode* root = SceneNode::Create(name);
        root->renderSpace = space;
        return root;
    }

    // A receiver on a new node under parent, at a local position.
    RecordingReceiver* AddReceiver(SceneNode* parent, const std::string& label, const Vec3& at = {},
                                   const Vec3& size = {1, 1, 0}) {
        SceneNode* node = SceneNode::Create(label, parent);
        node->SetLocalPosition(at);
        return AddReceiverOn(node, label, size);
    }

    RecordingReceiver* AddReceiverOn(SceneNode* node, const std::string& label, const Vec3& size = {1, 1, 0}) {
        auto* r = node->AddComponent<RecordingReceiver>();
        r->label = label;
        r->size = size;
        r->journal = &journal;
        return r;
    }

    Vec3 WorldPixel(const Vec3& world) { return engine.WorldCamera().WorldToScreen(world); }
    Vec3 ScreenPixel(const Vec3& screenSpace) { return engine.ScreenCamera().WorldToScreen(screenSpace); }

    void Frame() { engine.Step(kFrame); }

    void Tap(const Vec3& pixel) {
        input().PointerDown(pixel);
        input().PointerUp(pixel);
        Frame();
    }

    // Press at from, move in steps to to, release at to; all in one frame.
    void Drag(const Vec3& from, const Vec3& to, int steps = 3) {
        input().PointerDown(from);
        for (int i = 1; i <= steps; ++i) input().PointerMove(Vec3::Lerp(from, to, static_cast<float>(i) / steps));
        input().PointerUp(to);
        Frame();
    }

    std::vector<std::string> journal;  // before the engine, so it outlives the scene
    Engine engine;
};
