#pragma once
// HintCardsManager: the ghost card that glides from the card to move to its destination.

#include "core/singleton.h"
#include "platform/object.h"
#include "platform/render/texture.h"
#include "platform/timed_routine.h"
#include "platform/ui/image_view.h"
#include "platform/vec3.h"

class SceneNode;

class HintCardsManager : public Singleton<HintCardsManager> {
public:
    Ref<SceneNode> HolderHintCards;
    Ref<ImageView> Cards;
    RoutineHandle handle;
    bool IsBreak = false;

    void ShowHint(const Vec3& startPosition, const Vec3& endPosition, const Sprite* image);
    void DisableHint();
    TimedRoutine StartHint(Vec3 startPosition, Vec3 endPosition);
};
