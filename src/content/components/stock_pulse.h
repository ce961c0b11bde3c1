#pragma once
// StockPulse: while the stock's hint animation is on ("IsActiveAnimation"), a soft glow
// breathes around the stock and the pile swells a little with it; after a few breaths the
// glow holds still and the pile settles back to its size. With reduced motion the glow
// holds still from the start and the pile keeps its size.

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
    // Whether the breaths are over and the glow holds still.
    bool Held() const { return held_; }

private:
    void Show(float pulse);
    void Restart();  // the breaths from the first
    float level_ = 0;  // eases in and out when the parameter changes
    float phase_ = 0;
    int breaths_ = 0;  // whole breaths since the hint came
    bool held_ = false;
    float swellShare_ = 1;  // eases to 0 once the glow holds
    bool wasOn_ = false;
    bool calm_ = false;
};

}  // namespace content
