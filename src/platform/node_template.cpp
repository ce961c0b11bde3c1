/*
 * Runs the builder guarded, inside a build scope that closes before the result is returned; a
 * builder that throws yields null.
 */
#include "platform/node_template.h"

#include "platform/engine.h"
#include "platform/scene_node.h"

SceneNode* NodeTemplate::Instantiate(SceneNode* parent) const {
    if (!builder_) return nullptr;
    Engine& engine = parent ? parent->GetEngine() : Engine::Get();
    SceneNode* made = nullptr;
    {
        Engine::BuildScope scope(engine);
        Engine::Guard("template builder", [&] { made = builder_(parent); });
    }
    return made;
}
