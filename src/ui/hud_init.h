#pragma once
// HudInit: shows a panel's content for the stored theme each time it is enabled.

#include "platform/object.h"
#include "platform/scene_component.h"

class SceneNode;

class HudInit : public SceneComponent {
public:
    Ref<SceneNode> Default_Style;
    Ref<SceneNode> Candy_Style;
    void OnEnable() override;
};
