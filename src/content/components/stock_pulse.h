#pragma once
// StockPulse: while the stock's hint animation is on ("IsActiveAnimation"), a soft glow
// breathes around the stock and the pile swells a little with it. With reduced motion the
// glow holds still and the pile keeps its size.

#include "core/register_system.h"
#include "platform/object.h"

class AnimationController;
class ImageView;
class SceneNode;

namespace content {

class StockPulse : public RegisterSystem {
public:
    Ref<AnimationController> controller;
    Ref<ImageView> glow;
    Ref<SceneNode> stock;  // the stock's anchor: its cards swell with the pulse
    float period = 1.1f;   // seconds of one breath

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    float Level() const { return level_; }

private:
    void Show(float pulse);
    float level_ = 0;  // eases in and out when the parameter changes
    float phase_ = 0;
    bool calm_ = false;
};

}  // namespace content
