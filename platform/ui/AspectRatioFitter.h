#pragma once

#include "platform/engine/Component.h"

namespace engine {

// Keeps its rectangle at a width-to-height ratio: one side follows the other, or the rectangle fits inside
// (or covers) its parent.
class AspectRatioFitter : public Component {
  public:
    // Which side leads.
    enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };

    // Which side leads.
    AspectMode aspectMode() const { return mode_; }
    void SetAspectMode(AspectMode m) { mode_ = m; }
    // Width over height; values at or below 0 are ignored.
    float aspectRatio() const { return ratio_; }
    void SetAspectRatio(float r) { ratio_ = r; }

    // Applies the ratio now; the layout pass calls this too.
    void Apply();

  private:
    AspectMode mode_ = AspectMode::None;
    float ratio_ = 1;
};

}  // namespace engine
