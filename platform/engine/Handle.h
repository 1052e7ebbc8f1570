#pragma once

#include <memory>
#include <type_traits>

#include "Object.h"

namespace engine {

// A non-owning reference to a scene object or component that tests as empty once the target has been
// destroyed. Game code keeps these instead of raw pointers to anything it does not own.
template <class T>
class Handle {
  public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : ptr_(target) {
        if (target) life_ = static_cast<const Object*>(target)->LifeToken();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.get())) {}

    // The target, or nullptr when it is gone.
    T* get() const { return life_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    // Forgets the target.
    void reset() { *this = Handle(); }

    friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }
    friend bool operator==(const Handle& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Handle& a, const T* b) { return a.get() == b; }

  private:
    T* ptr_ = nullptr;
    std::weak_ptr<void> life_;
};

// True when the target of a raw pointer is a live object, the way handles test.
inline bool IsAlive(const Object* o) {
    return o && !o->LifeToken().expired();
}

}  // namespace engine
