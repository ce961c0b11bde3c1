#pragma once
// SceneNode: one node of the scene graph.
//
// A parent owns its children and its components; root nodes are owned by the engine. A
// node belongs to one engine for its whole life, the one it was made in: a child takes its
// parent's, a root is given its engine (or is made in Engine::Get()'s).
// Draw order is tree order: a later sibling draws above an earlier one. Positions are a
// translation and a scale (no rotation); the world position is derived from the parents.

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/object.h"
#include "platform/scene_component.h"
#include "platform/vec3.h"

// Which camera draws a root node's subtree and which one input uses to hit it.
enum class RenderSpace { World, Screen };

class Engine;

class SceneNode final : public Object {
public:
    // Creates a node under parent (as its last child), or a root node of Engine::Get() when
    // parent is null. Outside a build scope, the components added later wake at once.
    static SceneNode* Create(const std::string& name, SceneNode* parent = nullptr);
    // A root node of this engine.
    static SceneNode* Create(Engine& engine, const std::string& name);

    ~SceneNode() override;

    std::string name;

    // The engine this node lives in.
    Engine& GetEngine() const { return *engine_; }

    // ---- activity
    void SetActive(bool active);
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;

    // ---- hierarchy
    SceneNode* Parent() const { return parent_; }
    SceneNode* Root();
    // Moves the node under newParent (null: to the roots) as its last child. With
    // keepWorldPosition the node stays where it is drawn; otherwise its local position is kept.
    // A parent of another engine, or one that would make a cycle, is refused.
    void SetParent(SceneNode* newParent, bool keepWorldPosition = true);
    int ChildCount() const { return static_cast<int>(children_.size()); }
    SceneNode* Child(int index) const;
    SceneNode* FindChild(const std::string& childName) const;  // direct children only
    SceneNode* FindDescendant(const std::string& descendantName);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);  // clamped to the sibling range
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsDescendantOf(const SceneNode* ancestor) const;

    // ---- transform
    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const Vec3& p) { localPosition_ = p; }
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(const Vec3& s) { localScale_ = s; }
    Vec3 Position() const;  // world
    void SetPosition(const Vec3& world);
    Vec3 WorldScale() const;
    Vec3 TransformPoint(const Vec3& local) const;         // local space of this node -> world
    Vec3 InverseTransformPoint(const Vec3& world) const;  // world -> local space of this node

    // A purely visual offset and scale applied when drawing this node and its subtree
    // (a card's shake, a pulse); layout and input ignore them.
    Vec3 drawOffset;
    float drawScale = 1.0f;

    // Meaningful on root nodes; children take their root's.
    RenderSpace renderSpace = RenderSpace::World;
    RenderSpace Space() const;

    // ---- components
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<SceneComponent, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }

    template <typename T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }

    template <typename T>
    T* GetComponentInChildren(bool includeInactive = true) const {
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : children_) {
            if (!includeInactive && !child->ActiveSelf()) continue;
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }

    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& child : children_) child->GetComponentsInChildren<T>(out);
    }

    int ComponentCount() const { return static_cast<int>(components_.size()); }
    SceneComponent* Component(int index) const { return components_[index].get(); }

    // ---- lifetime
    // Deferred to the end of the frame; the subtree and its components go with it.
    void Destroy();
    // The root of this node survives a scene replacement.
    void KeepAcrossScenes();
    bool IsKeptAcrossScenes() const;

    std::string DebugName() const override { return name; }
    std::string Path() const;

private:
    friend class Engine;
    friend class SceneComponent;
    SceneNode(Engine& engine, std::string n) : name(std::move(n)), engine_(&engine) {}
    void Attach(std::unique_ptr<SceneComponent> component);
    std::unique_ptr<SceneNode> DetachFromOwner();

    Engine* engine_;
    SceneNode* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneNode>> children_;
    std::vector<std::unique_ptr<SceneComponent>> components_;
    Vec3 localPosition_;
    Vec3 localScale_ = Vec3::One();
    bool activeSelf_ = true;
    bool keptAcrossScenes_ = false;
};
