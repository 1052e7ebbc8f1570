#pragma once

#include <algorithm>

#include "VolumeComponent.h"
#include "platform/engine/Color.h"

namespace engine {

// Exposure, contrast, tint and saturation of the final picture (the speed-pad flash).
class ColorAdjustments : public VolumeComponent {
  public:
    const char* displayName() const override { return "Color Adjustments"; }
    // Exposure change in stops.
    float postExposure() const { return postExposure_; }
    void SetPostExposure(float v) { postExposure_ = v; }
    // -100..100.
    float contrast() const { return contrast_; }
    void SetContrast(float v) { contrast_ = std::clamp(v, -100.0f, 100.0f); }
    // -100..100.
    float saturation() const { return saturation_; }
    void SetSaturation(float v) { saturation_ = std::clamp(v, -100.0f, 100.0f); }
    // Degrees, -180..180.
    float hueShift() const { return hueShift_; }
    void SetHueShift(float v) { hueShift_ = std::clamp(v, -180.0f, 180.0f); }
    // Multiplied into every pixel.
    Color colorFilter() const { return colorFilter_; }
    void SetColorFilter(const Color& c) { colorFilter_ = c; }

  private:
    float postExposure_ = 0, contrast_ = 0, saturation_ = 0, hueShift_ = 0;
    Color colorFilter_ = Color::white();
};

}  // namespace engine
