#pragma once

#include <memory>

#include "VolumeProfile.h"
#include "platform/engine/Component.h"

namespace engine {

// A post-processing volume: applies its profile's effects while enabled. Global volumes apply everywhere;
// among overlapping volumes the higher priority wins, blended by weight.
class Volume : public Component {
  public:
    // The profile; volumes may share one, so a change to it shows through all of them.
    const std::shared_ptr<VolumeProfile>& profile() const { return profile_; }
    void SetProfile(std::shared_ptr<VolumeProfile> profile) { profile_ = std::move(profile); }
    bool isGlobal() const { return isGlobal_; }
    void SetGlobal(bool on) { isGlobal_ = on; }
    // 0..1.
    float weight() const { return weight_; }
    void SetWeight(float w) { weight_ = w < 0 ? 0 : (w > 1 ? 1 : w); }
    float priority() const { return priority_; }
    void SetPriority(float p) { priority_ = p; }
    // True when the renderer should apply it now: enabled on an active object, with a profile and weight.
    bool isApplied() const { return isActiveAndEnabled() && profile_ && weight_ > 0; }

  private:
    std::shared_ptr<VolumeProfile> profile_;
    bool isGlobal_ = true;
    float weight_ = 1;
    float priority_ = 0;
};

}  // namespace engine
