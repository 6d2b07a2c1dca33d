#pragma once
// Maps the objects and components of a template subtree to those of its copy, so that references inside
// the copy point into the copy. References to anything outside the subtree stay as they are.
#include <map>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {

class CloneMap {
public:
    void add(const SceneObject* from, SceneObject* to) { objects_[from] = to; }
    void add(const Component* from, Component* to) { components_[from] = to; }

    SceneObject* map(const SceneObject* o) const {
        auto it = objects_.find(o);
        return it == objects_.end() ? nullptr : it->second;
    }
    Component* map(const Component* c) const {
        auto it = components_.find(c);
        return it == components_.end() ? nullptr : it->second;
    }

    template <class T>
    void remap(Ref<T>& r) const {
        T* old = r.get();
        if (!old) return;
        if constexpr (std::is_same_v<std::remove_const_t<T>, SceneObject>) {
            if (SceneObject* n = map(old)) r = Ref<T>(n);
        } else if constexpr (std::is_same_v<std::remove_const_t<T>, Transform>) {
            if (SceneObject* n = map(&old->sceneObject())) r = Ref<T>(&n->transform());
        } else {
            static_assert(std::is_base_of_v<Component, std::remove_const_t<T>>, "Ref of an unknown kind");
            if (Component* n = map(static_cast<const Component*>(old))) r = Ref<T>(dynamic_cast<T*>(n));
        }
    }
    template <class Container>
    void remapAll(Container& refs) const {
        for (auto& r : refs) remap(r);
    }

private:
    std::map<const SceneObject*, SceneObject*> objects_;
    std::map<const Component*, Component*> components_;
};

}  // namespace engine
