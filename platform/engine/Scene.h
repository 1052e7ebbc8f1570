#pragma once

#include <string>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene: its name and its root objects in order.
class Scene {
  public:
    Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}

    const std::string& name() const { return name_; }
    // A number unique to this load of the scene.
    int handle() const { return handle_; }
    // Root objects in order.
    const std::vector<GameObject*>& roots() const { return roots_; }
    // True for the scene that holds the objects marked to survive scene loads.
    bool isPersistent() const { return persistent_; }

  private:
    friend class Engine;
    friend class Transform;
    std::string name_;
    int handle_;
    bool persistent_ = false;
    std::vector<GameObject*> roots_;
};

}  // namespace engine
