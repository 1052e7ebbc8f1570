#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"

namespace engine {

// Sets the scale factor of the canvas on its object so one layout fits every screen: a fixed factor, or
// scaled against a reference resolution, matching the width, the height or a blend of both.
class CanvasScaler : public Component {
  public:
    // How the factor is chosen.
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    // The way the factor is chosen.
    ScaleMode uiScaleMode() const { return mode_; }
    void SetUiScaleMode(ScaleMode m) { mode_ = m; }
    // The factor in constant-pixel mode.
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float f) { scaleFactor_ = f; }
    // The resolution the layout was made for.
    Vector2 referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(const Vector2& r) { referenceResolution_ = r; }
    // 0 matches the width, 1 the height, in between a blend (in log space, so halfway is fair to both).
    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float m) { match_ = m; }

    // The factor for the current screen.
    float ComputeScaleFactor() const;

  private:
    ScaleMode mode_ = ScaleMode::ConstantPixelSize;
    float scaleFactor_ = 1;
    Vector2 referenceResolution_{800, 600};
    float match_ = 0;
};

}  // namespace engine
