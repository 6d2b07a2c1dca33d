#pragma once
// Per-class description of a component type: its name and the methods callable by name (delayed calls).
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class Component;

struct TypeInfo {
    std::string name;
    std::map<std::string, std::function<void(Component&)>, std::less<>> methods;

    const std::function<void(Component&)>* findMethod(std::string_view methodName) const {
        auto it = methods.find(methodName);
        return it == methods.end() ? nullptr : &it->second;
    }
};

std::string demangleTypeName(const char* mangled);

template <class D>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}
    // Registers a no-argument member function so that delayed calls can reach it by name.
    TypeBuilder& method(std::string name, void (D::*fn)()) {
        info_.methods[std::move(name)] = [fn](Component& c) { (static_cast<D&>(c).*fn)(); };
        return *this;
    }
    TypeBuilder& name(std::string n) {
        info_.name = std::move(n);
        return *this;
    }

private:
    TypeInfo& info_;
};

}  // namespace engine
