#pragma once

#include <algorithm>

#include "VolumeComponent.h"
#include "platform/engine/Color.h"

namespace engine {

// Glow around bright parts of the picture.
class Bloom : public VolumeComponent {
  public:
    const char* displayName() const override { return "Bloom"; }
    // Strength, 0 or more; 0 shows no glow.
    float intensity() const { return intensity_; }
    void SetIntensity(float v) { intensity_ = std::max(0.0f, v); }
    // Brightness from which pixels glow, 0 or more.
    float threshold() const { return threshold_; }
    void SetThreshold(float v) { threshold_ = std::max(0.0f, v); }
    // How far the glow spreads, 0..1.
    float scatter() const { return scatter_; }
    void SetScatter(float v) { scatter_ = std::clamp(v, 0.0f, 1.0f); }
    Color tint() const { return tint_; }
    void SetTint(const Color& c) { tint_ = c; }

  private:
    float intensity_ = 0, threshold_ = 0.9f, scatter_ = 0.7f;
    Color tint_ = Color::white();
};

}  // namespace engine
