#pragma once
// A component without behaviour, kept for the scenes that carry it.

#include "platform/scene_component.h"

class GravityController : public SceneComponent {};
