#pragma once
// Scenes registered by name with a builder. Loading in single mode destroys every root
// that is not kept across scenes and builds the new scene. An asynchronous load reports
// progress over a few frames and builds the scene in its last one.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class Engine;

struct AsyncLoad {
    std::string scene;
    float progress = 0;  // 0..1
    bool isDone = false;
    int framesLeft = 0;
};

class SceneLoader {
public:
    explicit SceneLoader(Engine& engine) : engine_(engine) {}

    using Builder = std::function<void()>;
    void Register(const std::string& name, Builder builder);
    bool Has(const std::string& name) const;

    // Returns false (and logs a warning) for a name that was never registered.
    bool LoadScene(const std::string& name);
    // Null for an unknown name. The load finishes after `frames` frames.
    std::shared_ptr<AsyncLoad> LoadSceneAsync(const std::string& name, int frames = 4);

    const std::string& ActiveScene() const { return active_; }
    int LoadCount() const { return loads_; }

    // The engine calls this once per frame, before the routines.
    void Advance();

private:
    void Build(const std::string& name);
    Engine& engine_;
    std::map<std::string, Builder> builders_;
    std::vector<std::shared_ptr<AsyncLoad>> pending_;
    std::string active_;
    int loads_ = 0;
};
