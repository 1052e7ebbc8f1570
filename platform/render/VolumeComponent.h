#pragma once

#include <string>

namespace engine {

// Base of the effects a post-processing profile holds; an inactive effect is skipped by the renderer.
class VolumeComponent {
  public:
    virtual ~VolumeComponent() = default;
    bool active() const { return active_; }
    void SetActive(bool on) { active_ = on; }
    // The effect's display name.
    virtual const char* displayName() const = 0;

  private:
    bool active_ = true;
};

}  // namespace engine
