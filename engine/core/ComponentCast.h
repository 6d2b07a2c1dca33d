#pragma once
// The cast behind getComponent<T>: a component as a T, or null. dynamic_cast compares class names as
// strings for every class it passes, and a search for one kind of component asks it about every
// component of an object. The answer for each dynamic class met (a few per T and thread) is remembered:
// not a T, or a T at a fixed distance from the Component part (an object of one most-derived class is
// always laid out alike), and given again by comparing the addresses of the classes' type_info. A class
// not in the list costs the dynamic_cast it always cost. What a class is never changes while the program
// runs, so the list cannot go stale.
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
        struct Known {
            const std::type_info* type;
            std::ptrdiff_t offset;  // from the Component part to the T part
            bool isA;
        };
        struct KnownClasses {
            Known known[kCapacity];
            std::size_t count;
        };
        static thread_local KnownClasses seen{};
        const std::type_info* type = &typeid(*c);
        for (std::size_t i = 0; i < seen.count; ++i) {
            const Known& k = seen.known[i];
            if (k.type == type) return k.isA ? reinterpret_cast<T*>(reinterpret_cast<char*>(c) + k.offset) : nullptr;
        }
        T* t = dynamic_cast<T*>(c);
        if (seen.count < kCapacity)
            seen.known[seen.count++] =
                Known{type, t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : 0, t != nullptr};
        return t;
    }
}

}  // namespace engine
