/*
 * Drives time-based changes of node positions, image and group alpha, and sound volume, plus
 * custom callbacks. The typed starters read the current value, capture it with a weak reference in
 * a closure, and pass that to Add, which appends to one vector. Advance then moves the clocks and
 * applies progress, and Finish delivers the end value and the completion callback. Callbacks may
 * re-enter the system, so entries are marked done first and erased by Sweep only once depth_ is
 * back at 0. Handles keep an id, since entries move in memory.
 */
#include "platform/tween.h"

#include <algorithm>

#include "platform/audio/audio.h"
#include "platform/engine.h"
#include "platform/scene_node.h"
#include "platform/ui/fade_group.h"
#include "platform/ui/image_view.h"

namespace {
constexpr float kEarlyWakeSeconds = 0.002f;
}  // namespace

// Fast at first, slowing towards the end: 0.5 gives 1 - 0.5 * 0.5 = 0.75. The clamp keeps progress
// outside 0..1 from bending the curve back.
float EaseOutQuad(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return 1.0f - (1.0f - t) * (1.0f - t);
}

// Replaces any earlier callback. If the tween has already been swept, or the handle is empty, the
// call does nothing and the callback is dropped.
TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (system_)
        if (auto* t = system_->Find(id_)) t->onComplete = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::Every(float seconds) {
    // A negative interval becomes 0, which means a new value on every Advance.
    if (system_)
        if (auto* t = system_->Find(id_)) t->interval = std::max(0.0f, seconds);
    return *this;
}

bool TweenHandle::IsActive() const {
    if (!system_) return false;
    auto* t = system_->Find(id_);
    return t && !t->done;
}

TweenSystem::Tween* TweenSystem::Find(uint64_t id) {
    for (auto& t : tweens_)
        if (t.id == id) return &t;
    return nullptr;
}

TweenHandle TweenSystem::Add(Object* target, float duration, std::function<void(float)> apply, bool eased) {
    Tween t;
    // Ids start at 1 and are not reused, so an old handle cannot reach a newer tween, and a
    // default handle's 0 matches none.
    t.id = nextId_++;
    t.target = Ref<Object>(target);
    t.duration = std::max(0.0f, duration);
    t.eased = eased;
    t.apply = std::move(apply);
    tweens_.push_back(std::move(t));
    return TweenHandle(this, tweens_.back().id);
}

TweenHandle TweenSystem::Move(SceneNode* node, const Vec3& worldTarget, float duration) {
    if (!node) return {};
    // The start is fixed here, when the tween is created, not at its first Advance.
    const Vec3 from = node->Position();
    Ref<SceneNode> ref(node);
    return Add(node, duration, [ref, from, worldTarget](float t) {
        if (SceneNode* n = ref.Get()) n->SetPosition(Vec3::Lerp(from, worldTarget, t));
    }, true);
}

TweenHandle TweenSystem::LocalMove(SceneNode* node, const Vec3& localTarget, float duration) {
    if (!node) return {};
    const Vec3 from = node->LocalPosition();
    Ref<SceneNode> ref(node);
    return Add(node, duration, [ref, from, localTarget](float t) {
        if (SceneNode* n = ref.Get()) n->SetLocalPosition(Vec3::Lerp(from, localTarget, t));
    }, true);
}

TweenHandle TweenSystem::LocalMoveY(SceneNode* node, float localY, float duration) {
    if (!node) return {};
    const float from = node->LocalPosition().y;
    Ref<SceneNode> ref(node);
    return Add(node, duration, [ref, from, localY](float t) {
        if (SceneNode* n = ref.Get()) {
            // The position is read afresh at each step and only y is replaced, so something else
            // may move x and z meanwhile.
            Vec3 p = n->LocalPosition();
            p.y = from + (localY - from) * t;
            n->SetLocalPosition(p);
        }
    }, true);
}

TweenHandle TweenSystem::FadeImage(ImageView* image, float alpha, float duration) {
    if (!image) return {};
    const float from = image->color.a;
    Ref<ImageView> ref(image);
    return Add(image, duration, [ref, from, alpha](float t) {
        if (ImageView* i = ref.Get()) i->color.a = from + (alpha - from) * t;
    }, true);
}

TweenHandle TweenSystem::FadeGroupAlpha(FadeGroup* group, float alpha, float duration) {
    if (!group) return {};
    const float from = group->alpha;
    Ref<FadeGroup> ref(group);
    return Add(group, duration, [ref, from, alpha](float t) {
        // SetAlpha clamps to 0..1, unlike the image fade, which writes the colour's alpha
        // directly.
        if (FadeGroup* g = ref.Get()) g->SetAlpha(from + (alpha - from) * t);
    }, true);
}

TweenHandle TweenSystem::FadeVolume(SoundSource* source, float volume, float duration) {
    if (!source) return {};
    const float from = source->Volume();
    Ref<SoundSource> ref(source);
    return Add(source, duration, [ref, from, volume](float t) {
        if (SoundSource* s = ref.Get()) s->SetVolume(from + (volume - from) * t);
    }, true);
}

TweenHandle TweenSystem::Custom(Object* target, float duration, std::function<void(float)> apply, bool eased) {
    return Add(target, duration, std::move(apply), eased);
}

void TweenSystem::Finish(Tween& t) {
    // Marked before the callbacks run, so a Kill or Complete on the same target from inside them
    // skips this tween instead of finishing it twice.
    t.done = true;
    if (t.apply) Engine::Guard("tween", [&] { t.apply(1.0f); });
    // The callback may start or complete other tweens, which can move this one in memory.
    std::function<void()> callback = std::move(t.onComplete);
    if (callback) Engine::Guard("tween completion", callback);
}

int TweenSystem::Kill(const Object* target, bool complete) {
    if (complete) return Complete(target);
    int n = 0;
    for (auto& t : tweens_) {
        if (!t.done && t.target.Get() == target) {
            t.done = true;
            t.onComplete = nullptr;
            ++n;
        }
    }
    // Inside Advance or Complete the entry stays in place, because erasing it would shift the
    // indices or references the outer loop is using. The outermost call sweeps it.
    if (depth_ == 0) Sweep();
    return n;
}

int TweenSystem::Complete(const Object* target) {
    // Only the tweens running now: the ones their callbacks start go on normally.
    std::vector<uint64_t> ids;
    for (auto& t : tweens_)
        if (!t.done && t.target.Get() == target) ids.push_back(t.id);
    depth_++;
    // Looked up again by id each time: an earlier callback may have grown the vector, or killed or
    // cleared this tween.
    for (uint64_t id : ids)
        if (Tween* t = Find(id); t && !t->done) Finish(*t);
    depth_--;
    if (depth_ == 0) Sweep();
    return static_cast<int>(ids.size());
}

bool TweenSystem::HasTweens(const Object* target) const {
    for (auto& t : tweens_)
        if (!t.done && t.target.Get() == target) return true;
    return false;
}

void TweenSystem::Advance(float deltaTime) {
    depth_++;
    const size_t count = tweens_.size();  // tweens started now begin next frame
    // The second bound stops the loop if a callback emptied the vector through Clear.
    for (size_t i = 0; i < count && i < tweens_.size(); ++i) {
        Tween& t = tweens_[i];
        if (t.done) continue;
        if (!t.target.GetAlive()) {
            t.done = true;
            t.onComplete = nullptr;
            continue;
        }
        t.elapsed += deltaTime;
        // A tween of zero duration therefore ends at the first Advance that reaches it, and a long
        // frame cannot carry progress past 1.
        if (t.elapsed >= t.duration) {
            const uint64_t id = t.id;
            Finish(t);
            (void)id;
            continue;
        }
        // A wake a hair early (timers round) still counts as due.
        if (t.interval > 0 && t.elapsed - t.shownAt < t.interval - kEarlyWakeSeconds) continue;
        t.shownAt = t.elapsed;
        // For example, 0.5 s into a 2 s tween p is 0.25, and eased v is 1 - 0.75 * 0.75 = 0.4375.
        const float p = t.duration > 0 ? t.elapsed / t.duration : 1.0f;
        const float v = t.eased ? EaseOutQuad(p) : p;
        Engine::Guard("tween", [&] { t.apply(v); });
    }
    depth_--;
    if (depth_ == 0) Sweep();
}

void TweenSystem::Sweep() {
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const Tween& t) { return t.done; }), tweens_.end());
}

size_t TweenSystem::ActiveCount() const {
    size_t n = 0;
    // Finished entries can still be in the vector while a callback runs, so the size alone would
    // count too many.
    for (auto& t : tweens_) n += !t.done;
    return n;
}

double TweenSystem::NextDueIn() const {
    double next = -1;
    for (const Tween& t : tweens_) {
        if (t.done) continue;
        if (t.interval <= 0) return 0;
        // The nearer of the next interval step and the end. With interval 0.25, duration 1,
        // elapsed 0.3 and last shown at 0.25, that is min(0.2, 0.7) = 0.2.
        const double due = std::max(0.0f, std::min(t.interval - (t.elapsed - t.shownAt), t.duration - t.elapsed));
        if (next < 0 || due < next) next = due;
    }
    return next;
}

// Drops the tweens without applying end values or running completion callbacks.
void TweenSystem::Clear() { tweens_.clear(); }
