#pragma once
// A non-owning reference to a scene object, transform or component that reads as none once its target
// has been destroyed. Targets carry a liveness token; a Ref keeps a weak handle to it.
#include <memory>
#include <type_traits>

namespace engine {

struct LifeToken {};
using LifeTokenPtr = std::shared_ptr<LifeToken>;

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { assign(target); }
    Ref(T& target) { assign(&target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : ptr_(other.rawUnchecked()), token_(other.token()) {}

    T* get() const { return token_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool alive() const { return get() != nullptr; }
    void reset() {
        ptr_ = nullptr;
        token_.reset();
    }

    // Raw pointer even if the target is gone (only for identity, never dereference it).
    T* rawUnchecked() const { return ptr_; }
    const std::weak_ptr<LifeToken>& token() const { return token_; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    void assign(T* target) {
        ptr_ = target;
        if (target) token_ = target->lifeToken();
    }

    T* ptr_ = nullptr;
    std::weak_ptr<LifeToken> token_;
};

}  // namespace engine
