#include "engine/ui/WorldFollower.h"

#include "engine/core/SceneObject.h"

namespace engine {

void WorldFollower::snap() {
    if (Transform* t = target.get()) transform().setPosition(t->position() + offset);
}

Vec3 WorldFollower::followPosition() const {
    if (const Transform* t = target.get()) return t->position() + offset;
    return transform().position();
}

void WorldFollower::onEnable() { snap(); }

void WorldFollower::lateUpdate() {
    Transform* t = target.get();
    if (!t) {
        // A target that was set and has since been destroyed: the widget has nothing left to show.
        if (hideWhenTargetLost && target.rawUnchecked() != nullptr) sceneObject().setActive(false);
        return;
    }
    if (!t->sceneObject().activeInHierarchy()) return;
    transform().setPosition(t->position() + offset);
}

}  // namespace engine
