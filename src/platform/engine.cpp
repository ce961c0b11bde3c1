/*
 * Drives the scene: it owns the root nodes, wakes and starts their components, calls them each
 * frame and tears them down again. Activation goes through RefreshActivation and SetLive, which
 * keep the start queue and the list of frame callers in line with each component's live_ flag.
 * Destruction is two-step: QueueDestroy only marks and queues, and FlushDestroyed at the end of
 * Step runs the callbacks and frees the objects. Component callbacks run under Guard, so one that
 * throws is logged and the pass goes on. The passes hold Refs, since a callback may destroy other
 * components.
 */
#include "platform/engine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "platform/ad_service.h"
#include "platform/audio/audio.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/preference_store.h"
#include "platform/render/texture.h"
#include "platform/scene_component.h"
#include "platform/scene_loader.h"
#include "platform/scene_node.h"

Engine* Engine::newest_ = nullptr;

namespace {
enum FrameCallKind { kFixed, kUpdate, kLate };

// Every component of a subtree, in tree order: a node's components, then its children.
void CollectComponents(SceneNode* node, std::vector<Ref<SceneComponent>>& out) {
    for (int i = 0; i < node->ComponentCount(); ++i) out.emplace_back(node->Component(i));
    for (int i = 0; i < node->ChildCount(); ++i) CollectComponents(node->Child(i), out);
}

size_t CountNodes(const SceneNode* node) {
    size_t n = 1;
    for (int i = 0; i < node->ChildCount(); ++i) n += CountNodes(node->Child(i));
    return n;
}

SceneNode* FindIn(SceneNode* node, const std::string& name) {
    if (node->name == name) return node;
    for (int i = 0; i < node->ChildCount(); ++i)
        if (SceneNode* found = FindIn(node->Child(i), name)) return found;
    return nullptr;
}
}  // namespace

Engine::Engine()
    : input_(std::make_unique<PointerInput>(*this)),
      scenes_(std::make_unique<SceneLoader>(*this)),
      textures_(std::make_unique<TextureRegistry>()),
      worldCamera_(std::make_unique<Camera>()),
      screenCamera_(std::make_unique<Camera>()),
      preferences_(std::make_unique<MemoryPreferenceStore>()),
      audio_(std::make_unique<SilentAudioDevice>()),
      ads_(std::make_unique<AdService>()) {
    // Joins the chain of live engines at its newest end, which makes this the one Get() returns.
    older_ = newest_;
    if (older_) older_->newer_ = this;
    newest_ = this;
    // Gives both cameras the engine's size, so it has to come after they are created.
    SetScreenSize(screenWidth_, screenHeight_);
}

Engine::~Engine() {
    routines_.KillAll();
    tweens_.Clear();
    // Tear the scene down with its lifecycle steps, so singletons unregister themselves.
    for (auto& root : roots_) QueueDestroy(root.get());
    // Empties the queue completely, including whatever the OnDestroy callbacks add to it, while
    // the engine's members still exist.
    FlushDestroyed();
    roots_.clear();
    calls_.Clear();
    // After the scene: its images point at the pictures the assets hold.
    assets_.reset();
    // Unlinking works from any place in the chain. With engines A, B and C, destroying B joins A
    // to C and newest_ stays C; destroying C instead makes B the newest.
    if (older_) older_->newer_ = newer_;
    if (newer_) newer_->older_ = older_;
    if (newest_ == this) newest_ = older_;
}

Engine& Engine::Get() {
    if (!newest_) {
        std::fprintf(stderr, "Quorvane: no engine is running\n");
        std::abort();
    }
    return *newest_;
}

bool Engine::Exists() { return newest_ != nullptr; }

void Engine::SetPreferences(std::unique_ptr<PreferenceStore> store) {
    if (store) preferences_ = std::move(store);
}
void Engine::SetDocuments(std::unique_ptr<DocumentStore> store) {
    if (store) documents_ = std::move(store);
}
void Engine::SetAudio(std::unique_ptr<AudioDevice> device) {
    if (device) audio_ = std::move(device);
}
void Engine::SetAds(std::unique_ptr<AdService> ads) {
    if (ads) ads_ = std::move(ads);
}
void Engine::SetAnnouncements(std::unique_ptr<AnnouncementOutput> output) {
    if (output) announcements_ = std::move(output);
}

void Engine::SetScreenSize(int width, int height) {
    // At least one pixel each way: Camera::HalfWidth divides by the height, and a zero height
    // would leave PixelsPerUnit at zero.
    screenWidth_ = std::max(1, width);
    screenHeight_ = std::max(1, height);
    worldCamera_->pixelWidth = screenCamera_->pixelWidth = screenWidth_;
    worldCamera_->pixelHeight = screenCamera_->pixelHeight = screenHeight_;
}

bool Engine::Guard(const char* what, const std::function<void()>& fn, const Object* context) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        Log::Error(e.what(), context ? context->DebugName() : std::string(what));
    } catch (...) {
        Log::Error(std::string("unknown error in ") + what, context ? context->DebugName() : std::string());
    }
    return false;
}

// ---- frame

void Engine::Step(float deltaTime) {
    // A negative step counts as zero, so game time never runs backwards.
    time_.deltaTime = std::max(0.0f, deltaTime);
    time_.time += time_.deltaTime;
    time_.frameCount++;
    // Asked for anew by the updates of this step that still animate.
    frameWantedAt_ = -1;
    // Calls scheduled during this frame count their delay from now, not from the last frame.
    calls_.SetNow(time_.time);

    input_->ProcessEvents();
    keys_.ProcessEvents();
    scenes_->Advance();
    RunStarts();

    // Whole fixed steps are taken out of the saved-up time and the rest is carried over: with a
    // step of 0.02, a frame of 0.05 makes two calls and leaves about 0.01. At most five run in a
    // frame.
    fixedAccumulator_ += time_.deltaTime;
    for (int i = 0; i < 5 && fixedAccumulator_ >= time_.fixedDeltaTime; ++i) {
        fixedAccumulator_ -= time_.fixedDeltaTime;
        DispatchFrameCalls(kFixed);
    }
    // After a long pause the backlog is cut to one step. A frame of 1 second makes five calls and
    // keeps 0.02 rather than 0.9, so later frames don't have to catch up.
    fixedAccumulator_ = std::min(fixedAccumulator_, time_.fixedDeltaTime);
    DispatchFrameCalls(kUpdate);

    routines_.Advance(time_.deltaTime);
    tweens_.Advance(time_.deltaTime);
    calls_.Advance(time_.time);
    DispatchFrameCalls(kLate);
    // Comes last, so an object queued for destruction by a callback of this frame stays in memory
    // until the passes above are over.
    FlushDestroyed();
}

void Engine::WantFrameIn(double seconds) {
    const double at = time_.time + std::max(0.0, seconds);
    // The earliest request wins: at time 10, asking for 0.5 and then 0.2 seconds leaves 10.2, and
    // a later request for 1 second changes nothing.
    if (frameWantedAt_ < 0 || at < frameWantedAt_) frameWantedAt_ = at;
}

void Engine::RunStarts() {
    std::vector<Ref<SceneComponent>> queue;
    // Swapped out first, because a Start may enable further components. Those go into the fresh
    // queue and wait for the next call, and the vector being walked never grows.
    queue.swap(startQueue_);
    for (auto& ref : queue) {
        SceneComponent* c = ref.GetAlive();
        if (!c) continue;
        // Cleared before the live_ test, so a component that was disabled while waiting can be
        // queued again by SetLive when it is next enabled.
        c->startQueued_ = false;
        if (c->started_ || !c->live_) continue;
        // Set before the call, so a Start that throws is not tried again.
        c->started_ = true;
        Guard("Start", [c] { c->Start(); }, c);
    }
}

void Engine::DispatchFrameCalls(int kind) {
    // The count is read afresh before each call: a component that registers during the
    // pass is called in it, one that leaves shifts the later ones down.
    for (size_t i = 0; i < frameCallers_.size(); ++i) {
        SceneComponent* c = frameCallers_[i].GetAlive();
        if (!c || !c->live_) continue;
        switch (kind) {
            case kFixed: Guard("FixedUpdate", [c] { c->FixedUpdate(); }, c); break;
            case kUpdate: Guard("Update", [c] { c->Update(); }, c); break;
            default: Guard("LateUpdate", [c] { c->LateUpdate(); }, c); break;
        }
    }
}

double Engine::NextWorkIn() const {
    if (input_->HasPendingEvents() || keys_.HasPendingEvents() || !startQueue_.empty() || !destroyQueue_.empty())
        return 0;
    double next = -1;
    // Keeps the smallest due time and skips negative ones, which mean nothing is due. From -1,
    // 0.3, 0.1 and -1 the result is 0.1; if all are negative it stays -1.
    auto consider = [&next](double due) {
        if (due >= 0 && (next < 0 || due < next)) next = due;
    };
    const double tween = tweens_.NextDueIn();
    if (tween == 0) return 0;
    consider(tween);
    if (frameWantedAt_ >= 0) consider(std::max(0.0, frameWantedAt_ - time_.time));
    consider(routines_.NextDueIn());
    consider(calls_.NextDueIn());
    return next;
}

// ---- scene graph

void Engine::AdoptRoot(std::unique_ptr<SceneNode> node) {
    node->parent_ = nullptr;
    roots_.push_back(std::move(node));
}

std::unique_ptr<SceneNode> Engine::ReleaseRoot(SceneNode* node) {
    // Ownership passes to the caller; a node that is not a root gives null and leaves the list as
    // it was.
    auto it = std::find_if(roots_.begin(), roots_.end(), [node](auto& r) { return r.get() == node; });
    if (it == roots_.end()) return nullptr;
    std::unique_ptr<SceneNode> owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

SceneNode* Engine::FindRoot(const std::string& name) const {
    for (auto& r : roots_)
        if (r->name == name) return r.get();
    return nullptr;
}

SceneNode* Engine::Find(const std::string& name) const {
    for (auto& r : roots_)
        if (SceneNode* found = FindIn(r.get(), name)) return found;
    return nullptr;
}

size_t Engine::LiveNodeCount() const {
    size_t n = 0;
    for (auto& r : roots_) n += CountNodes(r.get());
    return n;
}

void Engine::DestroyScene() {
    // Queuing does not touch roots_, so the loop can walk it directly; the roots leave the list in
    // FlushDestroyed.
    for (auto& r : roots_)
        if (!r->keptAcrossScenes_) QueueDestroy(r.get());
}

Engine::BuildScope::BuildScope(Engine& engine) : engine_(engine) { engine_.buildDepth_++; }

Engine::BuildScope::~BuildScope() {
    // Only the outermost scope acts: with two nested, the depth goes from 2 to 1 and nothing
    // happens, then to 0 and the whole scene is refreshed once, if anything asked for it
    // meanwhile.
    if (--engine_.buildDepth_ > 0 || !engine_.pendingActivation_) return;
    engine_.pendingActivation_ = false;
    engine_.RefreshActivation(nullptr);
}

void Engine::ComponentAdded(SceneComponent* component) { RefreshActivation(component->node_); }

void Engine::RefreshActivation(SceneNode* subtree) {
    if (buildDepth_ > 0) {
        pendingActivation_ = true;
        return;
    }
    std::vector<Ref<SceneComponent>> components;
    if (subtree) {
        CollectComponents(subtree, components);
    } else {
        for (auto& r : roots_) CollectComponents(r.get(), components);
    }
    // Every Awake first, so a manager is registered before anything enabled asks for it.
    for (auto& ref : components) {
        SceneComponent* c = ref.GetAlive();
        if (!c || c->awake_ || !c->node_->ActiveInHierarchy()) continue;
        // Set before the call, so an Awake that adds a component, and so comes back into
        // RefreshActivation, does not wake this one twice.
        c->awake_ = true;
        Guard("Awake", [c] { c->Awake(); }, c);
    }
    for (auto& ref : components) {
        SceneComponent* c = ref.GetAlive();
        if (!c || !c->awake_) continue;
        // Worked out at each component's turn, after all the Awakes, since an earlier callback may
        // have switched this component or a node above it on or off.
        const bool want = c->enabled_ && c->node_->ActiveInHierarchy();
        if (want != c->live_) SetLive(c, want);
    }
}

void Engine::SetLive(SceneComponent* c, bool live) {
    // Changed before any callback runs, so a refresh started from OnEnable or OnDisable sees the
    // new state and does not repeat the switch.
    c->live_ = live;
    if (live) {
        if (c->wantsFrameCalls_) frameCallers_.emplace_back(c);
        if (!c->started_ && !c->startQueued_) {
            c->startQueued_ = true;
            startQueue_.emplace_back(c);
        }
        Guard("OnEnable", [c] { c->OnEnable(); }, c);
    } else {
        if (c->wantsFrameCalls_) {
            // Uses Get, not GetAlive: components being destroyed arrive here with pendingDestroy_
            // already set and must still be found.
            auto it = std::find_if(frameCallers_.begin(), frameCallers_.end(), [c](auto& r) { return r.Get() == c; });
            if (it != frameCallers_.end()) frameCallers_.erase(it);
        }
        Guard("OnDisable", [c] { c->OnDisable(); }, c);
    }
}

// ---- destruction


void Engine::QueueDestroy(Object* object) {
    // Queuing twice is harmless. Since a node's whole subtree is marked below, a later request for
    // one of its descendants also stops here, and the descendant goes with the node.
    if (!object || object->pendingDestroy_) return;
    object->pendingDestroy_ = true;
    if (auto* node = dynamic_cast<SceneNode*>(object)) {
        std::vector<Ref<SceneComponent>> components;
        CollectComponents(node, components);
        for (auto& c : components) static_cast<Object*>(c.Get())->pendingDestroy_ = true;
        std::vector<SceneNode*> stack{node};
        while (!stack.empty()) {
            SceneNode* n = stack.back();
            stack.pop_back();
            n->pendingDestroy_ = true;
            for (int i = 0; i < n->ChildCount(); ++i) stack.push_back(n->Child(i));
        }
    }
    destroyQueue_.emplace_back(object);
}

void Engine::FlushDestroyed() {
    while (!destroyQueue_.empty()) {
        std::vector<Ref<Object>> queue;
        // Taken in batches: an OnDestroy that destroys something else adds to the emptied queue,
        // and the outer loop comes round for it.
        queue.swap(destroyQueue_);
        for (auto& ref : queue) {
            Object* o = ref.Get();
            if (!o) continue;  // went with an ancestor
            if (auto* node = dynamic_cast<SceneNode*>(o))
                DestroyNow(node);
            else if (auto* c = dynamic_cast<SceneComponent*>(o))
                DestroyComponentNow(c);
        }
    }
}

void Engine::DestroyNow(SceneNode* node) {
    std::vector<Ref<SceneComponent>> components;
    CollectComponents(node, components);
    // The subtree goes in full passes: every live component is disabled before the first OnDestroy
    // runs, so no OnDestroy meets a neighbour that is still enabled from before.
    for (auto& ref : components)
        if (SceneComponent* c = ref.Get(); c && c->live_) SetLive(c, false);
    for (auto& ref : components)
        if (SceneComponent* c = ref.Get(); c && c->awake_) Guard("OnDestroy", [c] { c->OnDestroy(); }, c);
    for (auto& ref : components) {
        if (SceneComponent* c = ref.Get()) {
            // Done after the callbacks, so routines and calls that OnDisable or OnDestroy set up
            // for the component are dropped as well.
            routines_.KillOwnedBy(c);
            calls_.CancelAll(c);
        }
    }
    if (!Ref<SceneNode>(node)) return;
    std::unique_ptr<SceneNode> owned = node->DetachFromOwner();
    owned.reset();
}

void Engine::DestroyComponentNow(SceneComponent* c) {
    // Taken before the callbacks, which may free the component; the pointer is used after them
    // only while this still holds.
    Ref<SceneComponent> ref(c);
    if (c->live_) SetLive(c, false);
    if (ref && c->awake_) Guard("OnDestroy", [c] { c->OnDestroy(); }, c);
    if (!ref) return;
    routines_.KillOwnedBy(c);
    calls_.CancelAll(c);
    SceneNode* node = c->node_;
    auto& list = node->components_;
    auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
}
