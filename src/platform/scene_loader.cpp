/*
 * Builds registered scenes, either at once or after a countdown of frames. Both ways end in Build,
 * which destroys the old scene before the builder runs. Names are checked when a load is
 * requested, so Build can rely on finding its builder.
 */
#include "platform/scene_loader.h"

#include "platform/engine.h"
#include "platform/log.h"

#include <algorithm>

void SceneLoader::Register(const std::string& name, Builder builder) { builders_[name] = std::move(builder); }

bool SceneLoader::Has(const std::string& name) const { return builders_.count(name) > 0; }

void SceneLoader::Build(const std::string& name) {
    engine_.DestroyScene();
    {
        Engine::BuildScope scope(engine_);
        Engine::Guard("scene builder", builders_.at(name));
    }
    // Set after the builder, which therefore still sees the previous name in ActiveScene().
    active_ = name;
    loads_++;
}

bool SceneLoader::LoadScene(const std::string& name) {
    if (!Has(name)) {
        Log::Warning("There is no scene named \"" + name + "\"");
        return false;
    }
    Build(name);
    return true;
}

std::shared_ptr<AsyncLoad> SceneLoader::LoadSceneAsync(const std::string& name, int frames) {
    if (!Has(name)) {
        Log::Warning("There is no scene named \"" + name + "\"");
        return nullptr;
    }
    auto load = std::make_shared<AsyncLoad>();
    load->scene = name;
    load->framesLeft = frames < 1 ? 1 : frames;
    pending_.push_back(load);
    return load;
}

void SceneLoader::Advance() {
    if (pending_.empty()) return;
    // A builder may request another load, so the loop walks a copy while pending_ takes new
    // entries.
    auto loads = pending_;
    pending_.clear();
    for (auto& load : loads) {
        // With 4 frames, progress goes 0.225, 0.525, 0.9, and the fourth call builds.
        if (--load->framesLeft > 0) {
            // Progress stops short of 1 until the scene is really there.
            load->progress = std::min(0.9f, load->progress + 0.9f / static_cast<float>(load->framesLeft + 1));
            pending_.push_back(load);
            continue;
        }
        Build(load->scene);
        load->progress = 1.0f;
        load->isDone = true;
    }
}
