#pragma once
// Behaviour<Self> for components that derive from an intermediate abstract component (Image from Graphic,
// Button from Selectable): supplies the copy and the type info of the concrete class on top of `Base`.
// `Base` must derive from Component and be copy-constructible.
#include <memory>
#include <type_traits>

#include "engine/core/Component.h"

namespace engine {

template <class D, class Base>
class DerivedBehaviour : public Base {
    static_assert(std::is_base_of_v<Component, Base>, "Base must be a component");

public:
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<D>(static_cast<const D&>(*this));
    }
    const TypeInfo& typeInfo() const override { return staticTypeInfo(); }
    static const TypeInfo& staticTypeInfo() {
        static const TypeInfo info = [] {
            TypeInfo i;
            i.name = demangleTypeName(typeid(D).name());
            TypeBuilder<D> b(i);
            D::describe(b);
            return i;
        }();
        return info;
    }
    static void describe(TypeBuilder<D>&) {}
};

}  // namespace engine
