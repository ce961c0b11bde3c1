#pragma once
// Templates: a node subtree made by a builder. Cloning runs the builder again, so a copy
// is whole and independent: every reference inside it points into the copy, never back
// into the template or another copy.

#include <functional>
#include <string>

class SceneNode;

class NodeTemplate {
public:
    using Builder = std::function<SceneNode*(SceneNode* parent)>;
    NodeTemplate() = default;
    NodeTemplate(std::string name, Builder builder) : name_(std::move(name)), builder_(std::move(builder)) {}

    explicit operator bool() const { return static_cast<bool>(builder_); }
    const std::string& Name() const { return name_; }

    // Builds a copy under parent (null: a root) inside a build scope, then wakes it:
    // every Awake of the copy, then every OnEnable. Null when the template is empty.
    SceneNode* Instantiate(SceneNode* parent = nullptr) const;

private:
    std::string name_;
    Builder builder_;
};
