#pragma once
// Position, rotation and scale of a scene object, local to its parent, and the parent/child links.
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& sceneObject() const { return *owner_; }
    LifeTokenPtr lifeToken() const;

    // Local values.
    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    void setLocalPosition(const Vec3& p) {
        localPosition_ = p;
        markWorldDirty();
    }
    void setLocalRotation(const Quat& q) {
        localRotation_ = glm::normalize(q);
        markWorldDirty();
    }
    void setLocalScale(const Vec3& s) {
        localScale_ = s;
        markWorldDirty();
    }
    Vec3 localEulerAngles() const { return math::toEuler(localRotation_); }
    void setLocalEulerAngles(const Vec3& e) {
        localRotation_ = math::fromEuler(e);
        markWorldDirty();
    }

    // World values, through the parent chain. They are cached and computed again only after this
    // transform or one of its ancestors changed, so reading them is cheap.
    Vec3 position() const { return world().position; }
    Quat rotation() const { return world().rotation; }
    Vec3 lossyScale() const { return world().scale; }
    void setPosition(const Vec3& p);
    void setRotation(const Quat& q);
    Vec3 eulerAngles() const { return math::toEuler(rotation()); }
    void setEulerAngles(const Vec3& e) { setRotation(math::fromEuler(e)); }

    Vec3 forward() const { return rotation() * math::forward(); }
    Vec3 right() const { return rotation() * math::right(); }
    Vec3 up() const { return rotation() * math::up(); }

    const Mat4& localToWorld() const {
        if (worldDirty_) updateWorld();
        if (matrixDirty_) updateMatrix();
        return world_.matrix;
    }
    // Counts the times the world values went stale, so a reader can skip work while nothing moved: note
    // it, then read the world values; as long as it reads the same, none of them (position, rotation,
    // lossy scale, the matrix and all read from them) has changed since. Every change counts: this
    // transform's own values, those of any parent, and a change of parent.
    std::uint64_t worldVersion() const { return worldVersion_; }
    Vec3 transformPoint(const Vec3& local) const;
    Vec3 inverseTransformPoint(const Vec3& world) const;
    void lookAt(const Vec3& worldTarget, const Vec3& worldUp = {0, 1, 0});
    void translate(const Vec3& delta) { setLocalPosition(localPosition_ + delta); }

    // Hierarchy.
    Transform* parent() const { return parent_; }
    // Re-parents; with keepWorld the world pose stays the same.
    void setParent(Transform* newParent, bool keepWorld = true);
    const std::vector<Transform*>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    Transform* child(std::size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    Transform* find(std::string_view childName) const;  // direct child by name
    bool isChildOf(const Transform& other) const;
    int siblingIndex() const;

private:
    friend class SceneObject;
    friend class World;
    void detachChild(Transform* c);
    // Leaves the parent without keeping the world pose (the object is being taken out of a hierarchy).
    void clearParent();

    struct WorldPose {
        Vec3 position{0, 0, 0};
        Quat rotation{1, 0, 0, 0};
        Vec3 scale{1, 1, 1};
        Mat4 matrix{1.0f};
    };
    const WorldPose& world() const {
        if (worldDirty_) updateWorld();
        return world_;
    }
    void updateWorld() const;
    // The matrix is made only when asked for: most moves are read back as a position or a rotation.
    void updateMatrix() const;
    // A dirty transform has dirty descendants only, so the walk stops at one that is dirty already. It has
    // gone stale since its world values were last read, so its version has moved on since then too.
    void markWorldDirty() {
        if (!worldDirty_) markSubtreeDirty();
    }
    void markSubtreeDirty();

    SceneObject* owner_;
    Transform* parent_ = nullptr;
    std::uint64_t worldVersion_ = 0;  // first, beside the links: readers that poll it touch one line
    std::vector<Transform*> children_;
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    mutable WorldPose world_;
    mutable bool worldDirty_ = true;
    mutable bool matrixDirty_ = true;
};

}  // namespace engine
