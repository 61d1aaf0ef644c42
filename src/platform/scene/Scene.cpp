/*
 * Builds the hidden root, adds objects to the tree and tears it down. Lookups walk the tree depth
 * first, and a new object is owned by its parent's child list, with the registry told of the
 * change.
 */
#include "platform/scene/Scene.h"

namespace jp {

namespace {

// A child's whole subtree is searched before its next sibling. The starting object itself is not
// compared, so find() cannot return the hidden root.
SceneObject* findIn(const SceneObject& object, std::string_view name) {
    for (size_t i = 0; i < object.childCount(); ++i) {
        SceneObject& c = object.child(i);
        if (c.name() == name) return &c;
        if (SceneObject* deeper = findIn(c, name)) return deeper;
    }
    return nullptr;
}

} // namespace

Scene::Scene(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {
    root_.reset(new SceneObject("<root>", *this, nullptr));
    registry_.setRoot(*root_);
}

Scene::~Scene() { destroyAll(); }

SceneObject* Scene::find(std::string_view name) const { return findIn(*root_, name); }

SceneObject& Scene::createObject(std::string name, SceneObject* parent) {
    SceneObject* under = parent ? parent : root_.get();
    auto made = std::unique_ptr<SceneObject>(new SceneObject(std::move(name), *this, under));
    SceneObject& ref = *made;
    under->children_.push_back(std::move(made));
    registry_.treeChanged();
    return ref;
}

void Scene::destroyAll() {
    // Every top-level object gets destroy() before the first one is taken down by destroyNow().
    for (size_t i = 0; i < root_->childCount(); ++i) root_->child(i).destroy();
    while (root_->childCount() > 0) root_->child(root_->childCount() - 1).destroyNow();
}

} // namespace jp
