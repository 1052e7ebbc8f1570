#pragma once

#include <algorithm>

#include "VolumeComponent.h"

namespace engine {

// Barrel (negative) or pincushion (positive) distortion of the picture; the high-speed look.
class LensDistortion : public VolumeComponent {
  public:
    const char* displayName() const override { return "Lens Distortion"; }
    // Strength, -1..1; 0 leaves the picture undistorted.
    float intensity() const { return intensity_; }
    void SetIntensity(float v) { intensity_ = std::clamp(v, -1.0f, 1.0f); }
    // Overall zoom that hides the stretched edges, 0.01..5.
    float scale() const { return scale_; }
    void SetScale(float v) { scale_ = std::clamp(v, 0.01f, 5.0f); }

  private:
    float intensity_ = 0;
    float scale_ = 1;
};

}  // namespace engine
