#pragma once
// The cast behind getComponent<T>: a component as a T, or null. dynamic_cast compares class names as
// strings for every class it passes, and a search for one kind of component asks it about every
// component of an object, mostly in vain. The dynamic classes found not to be a T are remembered (a few
// per T and thread) and answered again by comparing the addresses of their type_info; a class that is
// not in the list costs the dynamic_cast it always cost. Whether a class is a T never changes while the
// program runs, so the list cannot go stale.
#include <cstddef>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Component.h"

namespace engine {

template <class T>
T* componentCast(Component* c) {
    if constexpr (std::is_same_v<std::remove_cv_t<T>, Component>) {
        return c;
    } else {
        if (!c) return nullptr;
        constexpr std::size_t kCapacity = 16;
        struct NotATypes {
            const std::type_info* types[kCapacity];
            std::size_t count;
        };
        static thread_local NotATypes notA{};
        const std::type_info* type = &typeid(*c);
        for (std::size_t i = 0; i < notA.count; ++i)
            if (notA.types[i] == type) return nullptr;
        T* t = dynamic_cast<T*>(c);
        if (!t && notA.count < kCapacity) notA.types[notA.count++] = type;
        return t;
    }
}

}  // namespace engine
