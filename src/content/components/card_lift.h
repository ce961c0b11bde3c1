#pragma once
// CardLift: a card picked up by a drag is drawn a little bigger with a deeper shadow, as
// if lifted off the table; it settles back when it is let go.

#include "core/register_system.h"
#include "platform/object.h"
#include "platform/render/image.h"
#include "platform/vec3.h"

class CardBehaviour;
class ImageView;
class SceneNode;

namespace content {

class CardLift : public RegisterSystem {
public:
    Ref<CardBehaviour> card;
    Ref<SceneNode> shadow;
    Ref<ImageView> shadowImage;
    Vec3 restOffset{0.035f, -0.055f, 0};
    Vec3 liftedOffset{0.12f, -0.2f, 0};
    float restAlpha = 0.26f;
    float liftedAlpha = 0.34f;
    float liftedScale = 1.04f;
    // The shadow's colour in each theme (its alpha comes from the lift).
    Color shadowColors[2] = {Color(0, 0, 0, 1), Color(0.35f, 0.16f, 0.31f, 1)};

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    bool IsLifted() const;
    // A card with another card lying exactly on it (deeper in the stock or a
    // foundation) shows no shadow: the shadows of a whole pile would add up to black.
    bool IsCovered() const;

private:
    void Show(float amount);
    float amount_ = 0;
    bool covered_ = false;
    int theme_ = 0;
};

}  // namespace content
