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
    // The ghost's glide changes the picture this often: a hint may be left up for minutes
    // while the player thinks, and a slow, half-transparent ghost needs no more.
    static constexpr int kGlideFramesPerSecond = 25;

    Ref<SceneNode> HolderHintCards;
    Ref<ImageView> Cards;
    RoutineHandle handle;
    bool IsBreak = false;

    void ShowHint(const Vec3& startPosition, const Vec3& endPosition, const Sprite* image);
    void DisableHint();
    TimedRoutine StartHint(Vec3 startPosition, Vec3 endPosition);
};
