#pragma once
// RestartGate: the banner's "New game" during the restart lock (the first 4 seconds of the
// banner) and after. While locked it is a quiet plate whose line fills up as the wait runs
// out, so it reads as "wait", not as "off"; the frame the restart is allowed it turns into
// the bright main button with a short pop.

#include "core/register_system.h"
#include "platform/object.h"

class ImageView;
class SceneNode;

namespace content {

class RestartGate : public RegisterSystem {
public:
    RestartGate();

    Ref<SceneNode> waitLook;   // the quiet plate, its caption and the progress line
    Ref<ImageView> progress;   // the line, filled from the left as the lock runs out
    Ref<SceneNode> readyLook;  // the main button's plate and caption

    static constexpr float kPopSeconds = 0.28f;
    static constexpr float kPopScale = 1.08f;

    bool ShowsReady() const { return ready_; }

    void OnEnable() override;
    void OnDisable() override;
    // After the frame's scheduled calls: the look changes in the frame the lock ends.
    void OnLateUpdate() override;

private:
    void ShowWaiting();
    void ShowReady();
    bool ready_ = false;
};

}  // namespace content
