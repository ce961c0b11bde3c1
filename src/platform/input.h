#pragma once
// Pointer input: one pointer (the mouse, or the first finger), delivered to the top-most
// receiver under it. Screen-space receivers come before the table. Moving further than
// the drag threshold with the pointer down starts a drag: drag-begin, then drag on every
// move, and at the release drag-end followed by a click to the same receiver. A press and
// release within the threshold is a click.
//
// A drag begins where the press began: while drag-begin is delivered the pointer reads the
// press position, and the move that crossed the threshold follows at once as the first
// drag. So what a receiver takes hold of keeps the point it was pressed at, even through a
// flick that crosses the threshold and reaches its goal in one movement.

#include <deque>
#include <vector>

#include "platform/object.h"
#include "platform/vec3.h"

class SceneComponent;
class SceneNode;
class Engine;
enum class RenderSpace;

// Implemented by components that take pointer events. Handlers run guarded: what they
// throw is logged and the input goes on.
class PointerReceiver {
public:
    virtual ~PointerReceiver() = default;
    virtual void HandlePointerDown() {}
    virtual void HandleBeginDrag() {}
    virtual void HandleDrag() {}
    virtual void HandleEndDrag() {}
    virtual void HandleClick() {}
    // Whether a point (in the receiver's render space, scene units) hits it.
    virtual bool HitTest(const Vec3& point) const = 0;
    // False: the receiver lets the pointer through to what lies under it.
    virtual bool BlocksPointer() const { return true; }
};

enum class PointerEventKind { Down, Move, Up, Cancel };

struct PointerEvent {
    PointerEventKind kind;
    Vec3 screen;  // pixels
};

class PointerInput {
public:
    explicit PointerInput(Engine& engine) : engine_(engine) {}

    // ---- fed by the backend (or a test); handled in the next frame's input step
    void Push(PointerEventKind kind, const Vec3& screenPixels);
    void PointerDown(const Vec3& screenPixels) { Push(PointerEventKind::Down, screenPixels); }
    void PointerMove(const Vec3& screenPixels) { Push(PointerEventKind::Move, screenPixels); }
    void PointerUp(const Vec3& screenPixels) { Push(PointerEventKind::Up, screenPixels); }
    bool HasPendingEvents() const { return !queue_.empty(); }

    // ---- read by the game
    // Where the pointer is; during drag-begin, where the press began.
    Vec3 PointerScreenPosition() const { return position_; }
    bool IsPointerDown() const { return down_; }
    // From the drag's begin until the click that follows its end has been delivered, so a
    // click handler can tell a tap from the release of a drag.
    bool IsDragging() const { return dragging_; }
    // Off: only one pointer drives the game; the backend ignores further fingers.
    bool multiTouchEnabled = true;
    // Pixels the pointer may move with the button down before a drag begins.
    float dragThresholdPixels = 10.0f;

    // The receiver that would take a press at this screen position, or null.
    SceneComponent* ReceiverAt(const Vec3& screenPixels) const;
    // A screen position in the scene units of a render space (through that space's camera).
    Vec3 ToSpace(RenderSpace space, const Vec3& screenPixels) const;
    // Whether the pointer now lies on this receiver's own hit area (others above it or not).
    bool IsPointerOver(SceneComponent& receiver) const;
    // The hit area that buttons and toggles share: a size x size.y rectangle, scaled with
    // the node, centred on its world position; the edges count as inside.
    static bool RectangleHit(const SceneNode& node, const Vec3& size, const Vec3& point);

    // The engine calls this at the start of a frame.
    void ProcessEvents();

private:
    void Handle(const PointerEvent& e);
    void Press(const Vec3& screen);
    void Move(const Vec3& screen);
    void Release(const Vec3& screen);
    void Cancel();
    void EndGesture();
    // Calls one handler on the pressed receiver, if it is still alive and live.
    void Deliver(void (PointerReceiver::*handler)());

    Engine& engine_;
    std::deque<PointerEvent> queue_;
    Vec3 position_;
    Vec3 downPosition_;
    bool down_ = false;
    bool dragging_ = false;
    Ref<SceneComponent> pressed_;
};
