#pragma once
// Engine: the scene graph's owner and the frame loop.
//
// One frame, in this order: input events (the pointer's, then key presses); Start of newly enabled components; fixed-step
// and per-frame calls; timed routines; tweens and their completions; scheduled calls;
// after-frame calls; deferred destruction. A backend (or a test) calls Step with the frame
// time and then draws the draw list. Nodes and components know their engine
// (GetEngine()); Engine::Get() is the game's managers' way in.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/announcements.h"
#include "platform/app_lifecycle.h"
#include "platform/document_store.h"
#include "platform/engine_assets.h"
#include "platform/key_input.h"
#include "platform/object.h"
#include "platform/random.h"
#include "platform/scheduled_call.h"
#include "platform/timed_routine.h"
#include "platform/tween.h"

class SceneNode;
class SceneComponent;
class PreferenceStore;
class AudioDevice;
class AdService;
class PointerInput;
class SceneLoader;
class TextureRegistry;
struct Camera;

struct FrameTime {
    float deltaTime = 0;      // seconds since the previous frame
    double time = 0;          // seconds of game time since the engine started
    uint64_t frameCount = 0;
    float fixedDeltaTime = 0.02f;
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The most recently created engine that is still alive, whatever order engines are
    // destroyed in; Exists() is false once none is.
    static Engine& Get();
    static bool Exists();

    void Step(float deltaTime);

    // ---- facilities
    RoutineScheduler& Routines() { return routines_; }
    TweenSystem& Tweens() { return tweens_; }
    CallScheduler& Calls() { return calls_; }
    Random& Rng() { return random_; }
    const FrameTime& Time() const { return time_; }
    PointerInput& Input() { return *input_; }
    KeyInput& Keys() { return keys_; }
    SceneLoader& Scenes() { return *scenes_; }
    TextureRegistry& Textures() { return *textures_; }
    Camera& WorldCamera() { return *worldCamera_; }
    Camera& ScreenCamera() { return *screenCamera_; }

    PreferenceStore& Preferences() { return *preferences_; }
    void SetPreferences(std::unique_ptr<PreferenceStore> store);
    // Whole texts kept beside the settings (the saved game); in memory unless set.
    DocumentStore& Documents() { return *documents_; }
    void SetDocuments(std::unique_ptr<DocumentStore> store);
    AudioDevice& Audio() { return *audio_; }
    void SetAudio(std::unique_ptr<AudioDevice> device);
    AdService& Ads() { return *ads_; }
    void SetAds(std::unique_ptr<AdService> ads);
    // Where the game's words for a screen reader go; logged at info level unless set.
    AnnouncementOutput& Announcements() { return *announcements_; }
    const AnnouncementOutput& Announcements() const { return *announcements_; }
    void SetAnnouncements(std::unique_ptr<AnnouncementOutput> output);
    // The content's assets for this engine; null until the content installs them.
    EngineAssets* Assets() const { return assets_.get(); }
    void SetAssets(std::unique_ptr<EngineAssets> assets) { assets_ = std::move(assets); }
    // Seen or not, quitting: the backend reports, the game and the frame loop listen.
    AppLifecycle& Lifecycle() { return lifecycle_; }

    // The screen in pixels; the backend reports it (and every change of it).
    void SetScreenSize(int width, int height);
    int ScreenWidth() const { return screenWidth_; }
    int ScreenHeight() const { return screenHeight_; }

    // Decorative motion kept calm: the player's own option, or the system's setting as the
    // backend reports it (a browser's reduced-motion preference). Either one is enough.
    // Only the look of a motion changes; the game's rules and timings never read it.
    void SetReducedMotion(bool on) { reducedMotion_ = on; }
    void SetSystemReducedMotion(bool on) { systemReducedMotion_ = on; }
    bool ReducedMotion() const { return reducedMotion_ || systemReducedMotion_; }
    bool SystemReducedMotion() const { return systemReducedMotion_; }

    // ---- scene graph
    int RootCount() const { return static_cast<int>(roots_.size()); }
    SceneNode* Root(int index) const { return roots_[index].get(); }
    SceneNode* FindRoot(const std::string& name) const;
    SceneNode* Find(const std::string& name) const;  // first node with this name, any depth
    // Destroys every root that is not kept across scenes (deferred, like any destruction).
    void DestroyScene();

    // While a build scope is open, new components do not wake; when the outermost scope
    // closes, every Awake runs, then every OnEnable, in tree order.
    class BuildScope {
    public:
        explicit BuildScope(Engine& engine);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        Engine& engine_;
    };

    // Runs fn; anything it throws is logged at error level with its message. Returns false
    // when it threw. Every lifecycle step, routine, callback and input handler runs so.
    static bool Guard(const char* what, const std::function<void()>& fn, const Object* context = nullptr);

    // Seconds until the next frame has work: 0 when something moves or waits for a frame,
    // negative when nothing is due at all (the backend may sleep until input arrives).
    double NextWorkIn() const;
    // A component that animates in its own update (not through a tween or a routine) asks
    // for its next frame, `seconds` of game time from now (0: the display's next). It asks
    // again in every update that still animates: a step in which nothing asks lets the loop
    // rest.
    void WantFrameIn(double seconds);
    // Whether something animates on its own so (the last step asked for a frame).
    bool FrameWanted() const { return frameWantedAt_ >= 0; }

    // Counts for tests and benchmarks.
    size_t LiveNodeCount() const;

private:
    friend class SceneNode;
    friend class SceneComponent;

    void AdoptRoot(std::unique_ptr<SceneNode> node);
    std::unique_ptr<SceneNode> ReleaseRoot(SceneNode* node);
    void ComponentAdded(SceneComponent* component);
    void RefreshActivation(SceneNode* subtree);
    void QueueDestroy(Object* object);
    void FlushDestroyed();
    void RunStarts();
    void DispatchFrameCalls(int kind);
    void DestroyNow(SceneNode* node);
    void DestroyComponentNow(SceneComponent* component);
    void SetLive(SceneComponent* component, bool live);

    // The live engines, oldest to newest, linked through themselves; newest_ is Get()'s.
    static Engine* newest_;
    Engine* older_ = nullptr;
    Engine* newer_ = nullptr;

    std::vector<std::unique_ptr<SceneNode>> roots_;
    std::vector<Ref<SceneComponent>> startQueue_;
    std::vector<Ref<SceneComponent>> frameCallers_;
    std::vector<Ref<Object>> destroyQueue_;
    int buildDepth_ = 0;
    bool reducedMotion_ = false;
    bool systemReducedMotion_ = false;
    bool pendingActivation_ = false;
    float fixedAccumulator_ = 0;
    double frameWantedAt_ = -1;  // game time a component's own animation wants a frame at; < 0: none

    FrameTime time_;
    RoutineScheduler routines_;
    TweenSystem tweens_;
    CallScheduler calls_;
    Random random_;
    std::unique_ptr<PointerInput> input_;
    KeyInput keys_;
    std::unique_ptr<SceneLoader> scenes_;
    std::unique_ptr<TextureRegistry> textures_;
    std::unique_ptr<Camera> worldCamera_;
    std::unique_ptr<Camera> screenCamera_;
    std::unique_ptr<PreferenceStore> preferences_;
    std::unique_ptr<DocumentStore> documents_ = std::make_unique<MemoryDocumentStore>();
    std::unique_ptr<AudioDevice> audio_;
    std::unique_ptr<AdService> ads_;
    std::unique_ptr<AnnouncementOutput> announcements_ = std::make_unique<LoggedAnnouncements>();
    std::unique_ptr<EngineAssets> assets_;
    AppLifecycle lifecycle_;
    int screenWidth_ = 1280;
    int screenHeight_ = 800;
};
