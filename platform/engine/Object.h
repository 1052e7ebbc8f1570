#pragma once

#include <cstdint>
#include <memory>

namespace engine {

// Base of everything that lives in a scene (objects and components). It owns the lifetime token that
// Handle<T> watches: the token is released when the engine frees the object, so every handle to it then
// tests as empty.
class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // A number unique to this object within the run.
    std::uint64_t InstanceId() const { return id_; }
    // True once Destroy was called on it (the object is freed at the end of the frame).
    bool IsDestroyRequested() const { return destroyRequested_; }
    // The token Handle<T> observes.
    std::weak_ptr<void> LifeToken() const { return life_; }

  protected:
    friend class Engine;
    // Releases the token early, when the object stops counting as alive before it is freed.
    void ReleaseLife() { life_.reset(); }
    bool destroyRequested_ = false;

  private:
    std::shared_ptr<char> life_;
    std::uint64_t id_;
};

}  // namespace engine
