#pragma once
// Tweens: a value that moves to a target over a duration with the default easing
// (ease-out quadratic), then runs its completion callback once.
//
// A tween shown at a slower rate than the display's (Every) changes its value only that
// often, so a slow motion that loops while the player thinks (a hint's ghost card) asks
// for a frame only that often; it still ends on time.
//
// Each tween has a target object; tweens are killed or completed by target. Completing
// sets the end value and runs the callback now; killing without completing drops the
// tween and its callback. A tween whose target is destroyed is dropped.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/object.h"
#include "platform/vec3.h"

class SceneNode;
class ImageView;
class FadeGroup;
class SoundSource;

float EaseOutQuad(float t);

class TweenSystem;

class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(TweenSystem* system, uint64_t id) : system_(system), id_(id) {}
    // Sets the completion callback; returns itself for chaining.
    TweenHandle& OnComplete(std::function<void()> callback);
    // Shows the tween's value at most every `seconds` of its course (and at its end).
    TweenHandle& Every(float seconds);
    uint64_t Id() const { return id_; }
    bool IsActive() const;

private:
    TweenSystem* system_ = nullptr;
    uint64_t id_ = 0;
};

class TweenSystem {
public:
    // Move a node to a world position, or to a position in its parent's space.
    TweenHandle Move(SceneNode* node, const Vec3& worldTarget, float duration);
    TweenHandle LocalMove(SceneNode* node, const Vec3& localTarget, float duration);
    TweenHandle LocalMoveY(SceneNode* node, float localY, float duration);
    TweenHandle FadeImage(ImageView* image, float alpha, float duration);
    TweenHandle FadeGroupAlpha(FadeGroup* group, float alpha, float duration);
    TweenHandle FadeVolume(SoundSource* source, float volume, float duration);
    // Anything else: apply(t) gets the eased progress 0..1.
    TweenHandle Custom(Object* target, float duration, std::function<void(float)> apply, bool eased = true);

    // Returns how many tweens were affected.
    int Kill(const Object* target, bool complete = false);
    int Complete(const Object* target);
    bool HasTweens(const Object* target) const;

    void Advance(float deltaTime);
    size_t ActiveCount() const;
    // When a tween next changes its value: 0 now (one runs at the display's rate), in some
    // seconds (only slower ones run), or -1 (none runs).
    double NextDueIn() const;
    void Clear();

private:
    friend class TweenHandle;
    struct Tween {
        uint64_t id;
        Ref<Object> target;
        float duration;
        float elapsed = 0;
        float interval = 0;   // Every: 0 at the display's rate
        float shownAt = 0;    // the elapsed time its value was last applied at
        bool eased = true;
        bool done = false;
        std::function<void(float)> apply;
        std::function<void()> onComplete;
    };
    TweenHandle Add(Object* target, float duration, std::function<void(float)> apply, bool eased);
    Tween* Find(uint64_t id);
    void Finish(Tween& t);  // end value + callback
    void Sweep();

    std::vector<Tween> tweens_;
    uint64_t nextId_ = 1;
    int depth_ = 0;
};
