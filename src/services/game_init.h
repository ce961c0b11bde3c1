#pragma once
// GameInit: the start-up scene's hand-over to the game scene through the loading screen.

#include "platform/scene_component.h"

class GameInit : public SceneComponent {
public:
    void Start() override;
};
