/*
 * Keeps each object's cached activeInHierarchy_ flag in step with its own switch and its parent's
 * flag. A change of switch or parent walks down the subtree from the changed object, and in a live
 * scene the world is told of each flag that flips.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), token_(std::make_shared<LifeToken>()), transform_(*this) {}

SceneObject::~SceneObject() {
    // Unlink from the hierarchy so that nothing keeps a pointer to this object's transform.
    if (transform_.parent_) transform_.parent_->detachChild(&transform_);
    // Children are not destroyed with their parent; they are left without one.
    for (Transform* c : transform_.children_) {
        c->parent_ = nullptr;
        c->markSubtreeDirty();
    }
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshActiveInHierarchy(true);
}

void SceneObject::refreshActiveInHierarchy(bool notify) {
    const Transform* p = transform_.parent();
    const bool now = activeSelf_ && (!p || p->sceneObject().activeInHierarchy_);
    // Descendants depend on this object only through this flag, so the walk can end here.
    // Switching on a child of an inactive parent changes nothing until the parent becomes active.
    if (now == activeInHierarchy_) return;
    // Set before the world is told, so hooks and the children's own refresh see the new state.
    setActiveInHierarchy(now);
    if (notify && scene_->live()) {
        if (now)
            scene_->world().objectActivated(*this);
        else
            scene_->world().objectDeactivated(*this);
    }
    // Copy: a hook may re-parent children while we walk them.
    const std::vector<Transform*> kids = transform_.children();
    for (Transform* c : kids) c->sceneObject().refreshActiveInHierarchy(notify);
}

void SceneObject::onParentChanged() { refreshActiveInHierarchy(true); }

void SceneObject::attach(std::unique_ptr<Component> c) {
    c->owner_ = this;
    c->ownerActive_ = activeInHierarchy_;
    // Taken before the move below, which leaves c empty.
    Component& ref = *c;
    components_.push_back(std::move(c));
    if (scene_->live()) scene_->world().componentAttached(ref);
}

SceneObject* SceneObject::findChild(std::string_view childName) const {
    for (Transform* c : transform_.children()) {
        // Depth first: a match below the first child wins over a second child of the same name.
        if (c->sceneObject().name() == childName) return &c->sceneObject();
        if (SceneObject* deeper = c->sceneObject().findChild(childName)) return deeper;
    }
    return nullptr;
}

std::vector<SceneObject*> Scene::rootObjects() const {
    std::vector<SceneObject*> out;
    for (const auto& o : objects_)
        if (!o->transform().parent()) out.push_back(o.get());
    return out;
}

}  // namespace engine
