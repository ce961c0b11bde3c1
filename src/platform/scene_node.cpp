/*
 * Keeps the scene tree: ownership, sibling order, activity and positions. A parent owns its
 * children and the engine owns the roots, while parent_ is a plain pointer back up. Only local
 * position and scale are stored, so world values are worked out by walking up to the root on each
 * call. Moving a node takes it out of its owner's hands and gives it to the next one, and the
 * engine is told when activity may have changed.
 */
#include "platform/scene_node.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/scene_component.h"

SceneNode* SceneNode::Create(const std::string& name, SceneNode* parent) {
    if (!parent) return Create(Engine::Get(), name);
    std::unique_ptr<SceneNode> node(new SceneNode(*parent->engine_, name));
    SceneNode* raw = node.get();
    raw->parent_ = parent;
    parent->children_.push_back(std::move(node));
    return raw;
}

SceneNode* SceneNode::Create(Engine& engine, const std::string& name) {
    std::unique_ptr<SceneNode> node(new SceneNode(engine, name));
    SceneNode* raw = node.get();
    engine.AdoptRoot(std::move(node));
    return raw;
}

SceneNode::~SceneNode() {
    // Children first, then components, so nothing below outlives what it hangs on.
    children_.clear();
    components_.clear();
}

bool SceneNode::ActiveInHierarchy() const {
    for (const SceneNode* n = this; n; n = n->parent_)
        if (!n->activeSelf_) return false;
    return true;
}

void SceneNode::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    engine_->RefreshActivation(this);
}

SceneNode* SceneNode::Root() {
    SceneNode* n = this;
    while (n->parent_) n = n->parent_;
    return n;
}

// The caller takes over ownership and must keep the result, since dropping it destroys this node
// and everything below it.
std::unique_ptr<SceneNode> SceneNode::DetachFromOwner() {
    if (!parent_) return engine_->ReleaseRoot(this);
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& c) { return c.get() == this; });
    std::unique_ptr<SceneNode> owned = std::move(*it);
    siblings.erase(it);
    parent_ = nullptr;
    return owned;
}

bool SceneNode::IsDescendantOf(const SceneNode* ancestor) const {
    for (const SceneNode* n = parent_; n; n = n->parent_)
        if (n == ancestor) return true;
    return false;
}

void SceneNode::SetParent(SceneNode* newParent, bool keepWorldPosition) {
    if (newParent == this || (newParent && newParent->IsDescendantOf(this))) return;  // would make a cycle
    if (newParent && newParent->engine_ != engine_) return;  // another world
    // World values and activity depend on the old ancestors, so they are read before the node is
    // detached.
    const Vec3 world = Position();
    const Vec3 worldScale = WorldScale();
    const bool wasActive = ActiveInHierarchy();
    std::unique_ptr<SceneNode> owned = DetachFromOwner();
    if (newParent) {
        parent_ = newParent;
        // Appending means that a node given the parent it already has moves to the last place.
        newParent->children_.push_back(std::move(owned));
    } else {
        engine_->AdoptRoot(std::move(owned));
    }
    if (keepWorldPosition) {
        SetPosition(world);
        const Vec3 ps = parent_ ? parent_->WorldScale() : Vec3::One();
        // World scale 6 under a parent of world scale 2 becomes local scale 3. On an axis where
        // the parent's scale is 0 no quotient exists, and the world scale is taken as it is.
        localScale_ = {ps.x != 0 ? worldScale.x / ps.x : worldScale.x, ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                       ps.z != 0 ? worldScale.z / ps.z : worldScale.z};
    }
    if (wasActive != ActiveInHierarchy()) engine_->RefreshActivation(this);
}

SceneNode* SceneNode::Child(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[index].get();
}

SceneNode* SceneNode::FindChild(const std::string& childName) const {
    for (auto& c : children_)
        if (c->name == childName) return c.get();
    return nullptr;
}

// Searches depth first: a match deep under the first child wins over a second child of that name.
// The node itself is not tested.
SceneNode* SceneNode::FindDescendant(const std::string& descendantName) {
    for (auto& c : children_) {
        if (c->name == descendantName) return c.get();
        if (auto* found = c->FindDescendant(descendantName)) return found;
    }
    return nullptr;
}

int SceneNode::SiblingIndex() const {
    if (!parent_) {
        Engine& e = *engine_;
        for (int i = 0; i < e.RootCount(); ++i)
            if (e.Root(i) == this) return i;
        return 0;
    }
    const auto& siblings = parent_->children_;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return 0;
}

void SceneNode::SetSiblingIndex(int index) {
    auto& siblings = parent_ ? parent_->children_ : engine_->roots_;
    const int from = SiblingIndex();
    // The index counts places after the move: in A B C D, moving A to 2 gives B C A D. The node is
    // itself among its siblings, so the upper bound is at least 0.
    const int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (from == to) return;
    std::unique_ptr<SceneNode> owned = std::move(siblings[from]);
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + to, std::move(owned));
}

// The huge index is clamped to the last place.
void SceneNode::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void SceneNode::SetAsFirstSibling() { SetSiblingIndex(0); }

Vec3 SceneNode::WorldScale() const {
    Vec3 s = localScale_;
    for (const SceneNode* p = parent_; p; p = p->parent_) s = {s.x * p->localScale_.x, s.y * p->localScale_.y, s.z * p->localScale_.z};
    return s;
}

// Goes from this node outwards, scaling before shifting at each level. With x = 3, a node at 10
// with scale 2 gives 16, and a parent at 5 with scale 4 makes that 69.
Vec3 SceneNode::TransformPoint(const Vec3& local) const {
    Vec3 p = local;
    for (const SceneNode* n = this; n; n = n->parent_)
        p = {n->localPosition_.x + p.x * n->localScale_.x, n->localPosition_.y + p.y * n->localScale_.y,
             n->localPosition_.z + p.z * n->localScale_.z};
    return p;
}

// Undoes TransformPoint in one step from the summed-up origin and scale: 69 less the origin 45,
// divided by the scale 8, is 3 again. An axis of scale 0 keeps the plain offset.
Vec3 SceneNode::InverseTransformPoint(const Vec3& world) const {
    const Vec3 origin = Position();
    const Vec3 s = WorldScale();
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    return {div(world.x - origin.x, s.x), div(world.y - origin.y, s.y), div(world.z - origin.z, s.z)};
}

Vec3 SceneNode::Position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void SceneNode::SetPosition(const Vec3& world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
}

RenderSpace SceneNode::Space() const {
    const SceneNode* n = this;
    while (n->parent_) n = n->parent_;
    return n->renderSpace;
}

void SceneNode::Attach(std::unique_ptr<SceneComponent> component) {
    SceneComponent* raw = component.get();
    // The back pointer must be set before the engine hears of the component, whose GetEngine()
    // goes through it.
    raw->node_ = this;
    components_.push_back(std::move(component));
    engine_->ComponentAdded(raw);
}

void SceneNode::Destroy() { engine_->QueueDestroy(this); }

// The mark sits on the root, so calling this on any node keeps its whole tree. A node moved under
// another root takes on that root's mark.
void SceneNode::KeepAcrossScenes() { Root()->keptAcrossScenes_ = true; }
bool SceneNode::IsKeptAcrossScenes() const {
    const SceneNode* n = this;
    while (n->parent_) n = n->parent_;
    return n->keptAcrossScenes_;
}

std::string SceneNode::Path() const {
    return parent_ ? parent_->Path() + "/" + name : name;
}
