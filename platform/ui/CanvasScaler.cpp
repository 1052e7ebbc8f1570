/*
 * Computes the canvas scale factor from the current screen on each call, falling back to 1 when
 * the reference or screen size isn't positive.
 */
#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Screen.h"

namespace engine {

float CanvasScaler::ComputeScaleFactor() const {
    if (mode_ == ScaleMode::ConstantPixelSize) return scaleFactor_;
    if (referenceResolution_.x <= 0 || referenceResolution_.y <= 0) return 1;
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    if (w <= 0 || h <= 0) return 1;
    float logW = std::log2(w / referenceResolution_.x);
    float logH = std::log2(h / referenceResolution_.y);
    float m = std::clamp(match_, 0.0f, 1.0f);
    // For 800x600 on a 1600x600 screen the logs are 1 and 0; a match of 0.5 gives 2^0.5, about
    // 1.41.
    return std::exp2(logW + (logH - logW) * m);
}

}  // namespace engine
