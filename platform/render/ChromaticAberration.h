#pragma once

#include <algorithm>

#include "VolumeComponent.h"

namespace engine {

// Colour fringes towards the screen edges (the nitro and respawn look).
class ChromaticAberration : public VolumeComponent {
  public:
    const char* displayName() const override { return "Chromatic Aberration"; }
    // Strength, 0..1.
    float intensity() const { return intensity_; }
    void SetIntensity(float v) { intensity_ = std::clamp(v, 0.0f, 1.0f); }

  private:
    float intensity_ = 0;
};

}  // namespace engine
