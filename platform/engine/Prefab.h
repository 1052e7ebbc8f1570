#pragma once

#include <functional>
#include <string>
#include <utility>

namespace engine {

class GameObject;

// An object template: a name and a factory that builds the components and children of a new copy.
// Engine::Instantiate runs the factory with every callback held back, then activates the copy as a whole
// (a factory that deactivates the root makes copies that start inactive, their callbacks waiting for
// activation). Templates are plain values, declared in the code that authors scene content.
class Prefab {
  public:
    using Builder = std::function<void(GameObject& root)>;

    Prefab() = default;
    Prefab(std::string name, Builder build) : name_(std::move(name)), build_(std::move(build)) {}

    const std::string& name() const { return name_; }
    // True when the template has a factory.
    explicit operator bool() const { return static_cast<bool>(build_); }
    // Fills root (already named and placed) with the template's content.
    void Build(GameObject& root) const {
        if (build_) build_(root);
    }

  private:
    std::string name_;
    Builder build_;
};

}  // namespace engine
