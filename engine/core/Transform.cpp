/*
 * Keeps each object's local pose and derives its world pose lazily through the parent chain. A
 * change marks the transform and its descendants dirty, and the next read recomputes the pose,
 * cleaning the ancestors on the way up. World setters convert into the parent's space and store
 * local values, so the local pose is the only source of truth. Links are stored on both sides, so
 * parent and child list must change together.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <string_view>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneObject.h"

namespace engine {

LifeTokenPtr Transform::lifeToken() const { return owner_->lifeToken(); }

// The same arithmetic as walking the chain on every read, so cached values equal the walked ones bit for
// bit (the simulation compares positions exactly).
void Transform::updateWorld() const {
    if (parent_) {
        // Reading the parent's pose cleans it first, so a clean transform never sits under a dirty
        // one, which markWorldDirty relies on to stop early.
        const WorldPose& p = parent_->world();
        world_.position = parent_->transformPoint(localPosition_);
        world_.rotation = glm::normalize(p.rotation * localRotation_);
        world_.scale = p.scale * localScale_;
    } else {
        world_.position = localPosition_;
        world_.rotation = localRotation_;
        world_.scale = localScale_;
    }
    worldDirty_ = false;
    matrixDirty_ = true;
}

void Transform::updateMatrix() const {
    const Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                       glm::scale(Mat4(1.0f), localScale_);
    world_.matrix = parent_ ? parent_->localToWorld() * local : local;
    matrixDirty_ = false;
}

void Transform::markSubtreeDirty() {
    worldDirty_ = true;
    ++worldVersion_;
    for (Transform* c : children_) c->markWorldDirty();
}

void Transform::setPosition(const Vec3& p) {
    setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p);
}

void Transform::setRotation(const Quat& q) {
    setLocalRotation(parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : glm::normalize(q));
}

Vec3 Transform::transformPoint(const Vec3& local) const {
    // Scale, then rotation, then translation: with scale 2, no rotation and position x 5, local x
    // 3 gives 11.
    const Vec3 p = localPosition_ + localRotation_ * (localScale_ * local);
    return parent_ ? parent_->transformPoint(p) : p;
}

Vec3 Transform::inverseTransformPoint(const Vec3& world) const {
    const Vec3 inParent = parent_ ? parent_->inverseTransformPoint(world) : world;
    const Vec3 unrotated = glm::inverse(localRotation_) * (inParent - localPosition_);
    // An axis scaled to zero has no inverse, so it yields 0 instead of infinity or NaN.
    auto safeDiv = [](float v, float s) { return s != 0.0f ? v / s : 0.0f; };
    return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
            safeDiv(unrotated.z, localScale_.z)};
}

void Transform::lookAt(const Vec3& worldTarget, const Vec3& worldUp) {
    const Vec3 dir = worldTarget - position();
    // Closer than about a millionth of a unit there is no usable direction, so the rotation stays
    // as it is.
    if (glm::dot(dir, dir) < 1e-12f) return;
    setRotation(math::lookRotation(dir, worldUp));
}

void Transform::setParent(Transform* newParent, bool keepWorld) {
    if (newParent == parent_) return;
    // Refuse cycles: an object cannot become a child of its own descendant.
    for (Transform* p = newParent; p; p = p->parent_)
        if (p == this) return;
    // Read before the links change, because afterwards these would resolve against the new parent.
    const Vec3 wp = position();
    const Quat wr = rotation();
    const Vec3 ws = lossyScale();
    if (parent_) parent_->detachChild(this);
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    markSubtreeDirty();
    if (keepWorld) {
        setPosition(wp);
        setRotation(wr);
        const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1.0f);
        // World scale 6 under a parent scale of 2 becomes local 3; under a zero scale the world
        // value is kept as the local one.
        auto safeDiv = [](float v, float s) { return s != 0.0f ? v / s : v; };
        setLocalScale({safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z)});
    }
    // Told last, when links and pose are already final.
    owner_->onParentChanged();
}

Transform* Transform::find(std::string_view childName) const {
    for (Transform* c : children_)
        if (c->owner_->name() == childName) return c;
    return nullptr;
}

bool Transform::isChildOf(const Transform& other) const {
    for (const Transform* p = this; p; p = p->parent_)
        if (p == &other) return true;
    return false;
}

int Transform::siblingIndex() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::detachChild(Transform* c) { std::erase(children_, c); }

// Local values stay untouched, and unlike setParent this does not notify the owner.
void Transform::clearParent() {
    if (parent_) parent_->detachChild(this);
    parent_ = nullptr;
    markSubtreeDirty();
}

}  // namespace engine
